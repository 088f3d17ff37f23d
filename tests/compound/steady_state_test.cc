// Making compound after compound allocates nothing once the largest has been
// made: this binary, which runs no other test, counts every allocation
// through operator new.
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "compound/code_list.h"
#include "compound/compound.h"
#include "gtest/gtest.h"

namespace {

std::atomic<long> allocations{0};

void* counted(std::size_t size) noexcept {
  ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

// Every form that the library's containers use, so that each allocation is
// counted and each release goes back to the same allocator. The compiler,
// seeing malloc behind operator new once these are inlined, would warn of a
// mismatch that is none.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (void* p = counted(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { ::operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { ::operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }
#pragma GCC diagnostic pop

namespace quad {
namespace {

// In memory and from the scratch file alike.
TEST(CompoundBuilder, AllocatesNothingInSteadyState) {
  for (std::size_t memory : {kCodeListMemory, std::size_t{0}}) {
    SCOPED_TRACE(::testing::Message() << "memory " << memory);
    CodeList codes(temporaryFolder(), memory);
    for (std::string_view line :
         {"21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33", "4 2 2 1 1 1 1",
          "9 33 32 18 15 7 8 14 4 10 1 9", "2 5"}) {
      ASSERT_EQ(codes.add(line, 1), "");
    }
    CompoundBuilder builder;
    CodeList::Cursor hosts = codes.cursor();
    CodeList::Cursor guests = codes.cursor();
    auto everyCompound = [&](CompoundFilter filter) {
      hosts.rewind();
      while (hosts.next()) {
        guests.rewind();
        while (guests.next(hosts)) {
          for (std::size_t k = 3; k < hosts.code().code.size(); ++k) {
            builder.build(hosts.code(), guests.code(), k, filter);
          }
        }
      }
    };
    everyCompound(CompoundFilter::kPerfectOnly);
    everyCompound(CompoundFilter::kAll);
    const long before = allocations.load();
    everyCompound(CompoundFilter::kPerfectOnly);
    everyCompound(CompoundFilter::kAll);
    EXPECT_EQ(allocations.load(), before);
    EXPECT_EQ(codes.fault(), CodeList::Fault::kNone);
  }
}

}  // namespace
}  // namespace quad
