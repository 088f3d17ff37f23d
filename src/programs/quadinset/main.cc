// quadinset: compound squared squares, every squared square of a file put,
// scaled, into every element of every squared square of that file.
#include "programs/compound_program/compound_program.h"

namespace {

constexpr quad::CompoundProgram kQuadinset = {
    .applicationLine = " quadinset is an application",
    .produceLine = " of another squared square to produce compound squared squares (CSSs).",
    .usageLine = " usage; quadinset filename",
    .progress = " Processing bouwkampcodes to create compound squared squares, CSSs ...",
    .outputPrefix = "css-",
    .filter = quad::CompoundFilter::kAll,
};

}  // namespace

int main(int argc, char** argv) { return quad::runCompoundProgram(argc, argv, kQuadinset); }
