// quadinlay: compound perfect squared squares, those compounds of quadinset
// whose sizes are all different.
#include "programs/compound_program/compound_program.h"

namespace {

constexpr quad::CompoundProgram kQuadinlay = {
    .applicationLine = " quadinlay is an application",
    .produceLine =
        " of another squared square to produce compound perfect squared squares (CPSSs).",
    .usageLine = " usage; quadinlay filename",
    .progress = " Processing bouwkampcodes to create compound perfect squared squares (CPSSs) ...",
    .outputPrefix = "cpss-",
    .filter = quad::CompoundFilter::kPerfectOnly,
};

}  // namespace

int main(int argc, char** argv) { return quad::runCompoundProgram(argc, argv, kQuadinlay); }
