/*
 * Checks a wrapper that holds one print template, as owner or as borrower, against the pm::
 * functions that create, fill and delete templates. The tests put entries in through
 * pm::templateSetDefault and pm::templateSetConstraint on the pointer the wrapper holds, then read
 * them back through the wrapper's getters, which return a status and fill their output arguments.
 * Where ownership is at stake, pm::liveObjectCount is read first and later counts are compared
 * with that start value, so objects left from elsewhere don't matter. Failed reads are expected to
 * leave the outputs as they were.
 */
#include <gtest/gtest.h>

#include <array>

#include "os/PrintManager.h"
#include "platform/PMTemplate.h"

namespace pm = yuld::pm;
using Type = pm::TemplateValueType;
using Constraint = pm::TemplateConstraintType;

namespace {

// The caller owns the result and must delete it or give it to an owning wrapper. EXPECT_EQ is used
// because ASSERT_EQ contains a bare return and won't compile in a function that returns a value;
// after a failed creation the test therefore carries on, possibly with null.
pm::Template* newTemplate() {
  pm::Template* made = nullptr;
  EXPECT_EQ(pm::templateCreate(&made), kNoErr);
  return made;
}

}  // namespace

// Follows the object count through both kinds of ownership: live + 1 with the borrowed template,
// live + 2 once the wrapper has made its own, still live + 2 after that one is replaced, live + 1
// when the wrapper is gone, and live after an owning wrapper has taken the borrowed template with
// it.
TEST(PMTemplate, OwnerDeletesBorrowerForgets) {
  std::size_t live = pm::liveObjectCount();
  pm::Template* borrowed = newTemplate();
  {
    auto wrapper = CQOLYPTPMTemplate::createWithPMTemplateRef(borrowed, false);
    EXPECT_TRUE(wrapper->isValid());
    // For a borrower, release only empties the wrapper. The template has to survive it, because
    // the same pointer is attached again below.
    EXPECT_EQ(wrapper->releasePMTemplate(), kNoErr);
    EXPECT_FALSE(wrapper->isValid());
    wrapper->attach(borrowed, false);
    ASSERT_EQ(wrapper->createPMTemplate(), kNoErr);  // forgets the borrowed one
    // The borrowed template is still alive here, so the new one can't have been given the same
    // address.
    EXPECT_NE(wrapper->pmTemplate(), borrowed);
    EXPECT_EQ(pm::liveObjectCount(), live + 2);
    ASSERT_EQ(wrapper->createPMTemplate(), kNoErr);  // deletes its own first
    // Had the first own template been kept, the count would now be live + 3.
    EXPECT_EQ(pm::liveObjectCount(), live + 2);
  }
  EXPECT_EQ(pm::liveObjectCount(), live + 1);  // the borrowed one is still there
  { auto owner = CQOLYPTPMTemplate::createWithPMTemplateRef(borrowed, true); }
  // The owning wrapper lived only inside the braces above, and its destructor deleted the
  // template. From here on `borrowed` points at nothing usable.
  EXPECT_EQ(pm::liveObjectCount(), live);
}

TEST(PMTemplate, DetachHandsOwnershipOver) {
  auto wrapper = CQOLYPTPMTemplate::create();
  // Releasing an empty wrapper counts as success, so callers need no validity check first.
  EXPECT_EQ(wrapper->releasePMTemplate(), kNoErr);
  ASSERT_EQ(wrapper->createPMTemplate(), kNoErr);
  pm::Template* detached = wrapper->detach();
  ASSERT_NE(detached, nullptr);
  EXPECT_FALSE(wrapper->isValid());
  // The wrapper is destroyed before the delete on purpose: if it still held on to the template,
  // its destructor would free it and the delete below would act on a dead object.
  wrapper.reset();
  EXPECT_EQ(pm::templateDelete(&detached), kNoErr);  // still ours to delete
}

// Attaching the pointer that is already held must ignore the ownership flag, in both directions:
// an owner stays an owner when passed false, and a borrower stays a borrower when passed true.
TEST(PMTemplate, AttachingTheHeldTemplateChangesNothing) {
  std::size_t live = pm::liveObjectCount();
  {
    auto owner = CQOLYPTPMTemplate::create();
    ASSERT_EQ(owner->createPMTemplate(), kNoErr);
    pm::Template* held = owner->pmTemplate();
    owner->attach(held, false);  // still the owner: the template goes with the wrapper
    ASSERT_EQ(owner->pmTemplate(), held);
    // Comparing pointers alone would not notice a template that was deleted and then stored again.
    // Writing an entry and reading it back uses the object itself.
    ASSERT_EQ(pm::templateSetDefault(held, "k", Type::kSInt32, yuld::Value::int32(1)), kNoErr);
    std::int32_t value = 0;
    EXPECT_EQ(owner->defaultSInt32ValueForKey("k", value), kNoErr);
    EXPECT_EQ(value, 1);
  }
  EXPECT_EQ(pm::liveObjectCount(), live);

  pm::Template* borrowed = newTemplate();
  {
    auto borrower = CQOLYPTPMTemplate::createWithPMTemplateRef(borrowed, false);
    borrower->attach(borrowed, true);  // still a borrower: its owner keeps the template
    EXPECT_EQ(borrower->pmTemplate(), borrowed);
  }
  // Had the second attach turned the borrower into an owner, the count would be back at live and
  // the delete below would hit a freed template.
  EXPECT_EQ(pm::liveObjectCount(), live + 1);
  EXPECT_EQ(pm::templateDelete(&borrowed), kNoErr);
}

TEST(PMTemplate, MergeCopiesTheGivenEntries) {
  pm::Template* source = newTemplate();
  ASSERT_EQ(pm::templateSetDefault(source, "k", Type::kString, yuld::Value::string("v")), kNoErr);
  auto wrapper = CQOLYPTPMTemplate::create();
  EXPECT_EQ(wrapper->setPMTemplate(source), kParamErr);  // nothing to merge into
  ASSERT_EQ(wrapper->createPMTemplate(), kNoErr);
  pm::Template* own = wrapper->pmTemplate();
  ASSERT_EQ(wrapper->setPMTemplate(source), kNoErr);
  // Merging fills the template the wrapper already has and doesn't adopt the source, so the source
  // remains the test's to delete.
  EXPECT_EQ(wrapper->pmTemplate(), own);
  // The source goes before the read, which shows that the merged entry doesn't depend on it.
  EXPECT_EQ(pm::templateDelete(&source), kNoErr);
  yuld::Value value;
  ASSERT_EQ(wrapper->defaultCFValueForKey("k", value), kNoErr);
  EXPECT_EQ(value.stringOr(), "v");
}

// The wrapper stays empty throughout, so each call has to stop at the missing template before it
// looks at the key or touches an output.
TEST(PMTemplate, EveryGetterWithoutATemplateAnswersMinus50) {
  auto wrapper = CQOLYPTPMTemplate::create();
  // The outputs start at values other than zero, false or empty, so a getter that cleared its
  // output before failing would be caught by the checks at the end.
  std::int32_t integer = 5, integer2 = 5, integer3 = 5, integer4 = 5;
  double real = 5, real2 = 5, real3 = 5, real4 = 5;
  bool flag = true;
  PMRect rect{1, 1, 1, 1};
  yuld::Value value = yuld::Value::string("kept"), value2;
  pm::Ticket* ticket = nullptr;
  std::uint32_t count = 1;
  EXPECT_EQ(wrapper->valueTypeForKey("k", integer), kParamErr);
  EXPECT_EQ(wrapper->constraintTypeForKey("k", integer), kParamErr);
  EXPECT_EQ(wrapper->defaultCFValueForKey("k", value), kParamErr);
  EXPECT_EQ(wrapper->defaultSInt32ValueForKey("k", integer), kParamErr);
  EXPECT_EQ(wrapper->defaultDoubleValueForKey("k", real), kParamErr);
  EXPECT_EQ(wrapper->defaultBoolValueForKey("k", flag), kParamErr);
  EXPECT_EQ(wrapper->defaultDataValueForKey("k", value), kParamErr);
  EXPECT_EQ(wrapper->defaultPMRectValueForKey("k", rect), kParamErr);
  EXPECT_EQ(wrapper->defaultSInt32RangeValueForKey("k", integer, integer2), kParamErr);
  EXPECT_EQ(wrapper->defaultDoubleRangeValueForKey("k", real, real2), kParamErr);
  EXPECT_EQ(wrapper->defaultPMTicketValueForKey("k", ticket), kParamErr);
  EXPECT_EQ(wrapper->constraintArrayValueForKey("k", value), kParamErr);
  EXPECT_EQ(wrapper->constraintCFRangeValueForKey("k", value, value2), kParamErr);
  EXPECT_EQ(wrapper->constraintSInt32RangeValueForKey("k", integer, integer2), kParamErr);
  EXPECT_EQ(wrapper->constraintSInt32RangesValueForKey("k", integer, integer2, integer3, integer4),
            kParamErr);
  EXPECT_EQ(wrapper->constraintDoubleRangeValueForKey("k", real, real2), kParamErr);
  EXPECT_EQ(wrapper->constraintDoubleRangesValueForKey("k", real, real2, real3, real4), kParamErr);
  // The count and the buffer agree: one element is announced, and a single variable serves as the
  // buffer.
  EXPECT_EQ(wrapper->constraintSInt32ListValueForKey("k", &count, &integer), kParamErr);
  EXPECT_EQ(wrapper->constraintDoubleListValueForKey("k", &count, &real), kParamErr);
  EXPECT_EQ(wrapper->constraintPMRectListValueForKey("k", &count, &rect), kParamErr);
  EXPECT_EQ(wrapper->constraintListTicketValueForKey("k", ticket), kParamErr);
  // The same variable was passed to several getters above, so one check at the end covers them
  // together.
  EXPECT_EQ(integer, 5);
  EXPECT_EQ(real, 5);
  EXPECT_TRUE(flag);
  // The extra parentheses keep the preprocessor from splitting the braced list at its commas into
  // more macro arguments.
  EXPECT_EQ(rect, (PMRect{1, 1, 1, 1}));
  EXPECT_EQ(value.stringOr(), "kept");
  EXPECT_EQ(count, 1u);
}

// One key can carry a default and a constraint side by side: "range" has a pair as its default and
// a list of three as its constraint, and "choice" has a string and an array. Each getter must pick
// the right half of the entry.
TEST(PMTemplate, DefaultsAndConstraintsByType) {
  auto wrapper = CQOLYPTPMTemplate::create();
  ASSERT_EQ(wrapper->createPMTemplate(), kNoErr);
  pm::Template* held = wrapper->pmTemplate();
  yuld::Value choices = yuld::Value::array({yuld::Value::string("a"), yuld::Value::string("b")});
  ASSERT_EQ(pm::templateSetDefault(held, "data", Type::kData, yuld::Value::data({7, 8})), kNoErr);
  ASSERT_EQ(pm::templateSetDefault(held, "flag", Type::kBoolean, yuld::Value::boolean(true)),
            kNoErr);
  ASSERT_EQ(
      pm::templateSetDefault(held, "range", Type::kSInt32Range,
                             yuld::Value::array({yuld::Value::int32(2), yuld::Value::int32(9)})),
      kNoErr);
  ASSERT_EQ(
      pm::templateSetConstraint(held, "range", Constraint::kSInt32List,
                                yuld::Value::array({yuld::Value::int32(2), yuld::Value::int32(5),
                                                    yuld::Value::int32(9)})),
      kNoErr);
  ASSERT_EQ(pm::templateSetDefault(held, "choice", Type::kString, yuld::Value::string("a")),
            kNoErr);
  ASSERT_EQ(pm::templateSetConstraint(held, "choice", Constraint::kArray, choices), kNoErr);

  yuld::Value data;
  ASSERT_EQ(wrapper->defaultDataValueForKey("data", data), kNoErr);
  ASSERT_EQ(pm::templateSetDefault(held, "data", Type::kData, yuld::Value::data({1})), kNoErr);
  EXPECT_EQ(*data.asData(), (yuld::Bytes{7, 8}));  // a copy, not the template's

  bool flag = false;
  EXPECT_EQ(wrapper->defaultBoolValueForKey("flag", flag), kNoErr);
  EXPECT_TRUE(flag);
  // Set back to false so that a write by the failing call below would show. The default of
  // "choice" is a string, which the Boolean getter refuses rather than converts.
  flag = false;
  EXPECT_EQ(wrapper->defaultBoolValueForKey("choice", flag), pm::kStatusValueType);
  EXPECT_FALSE(flag);

  std::int32_t low = 0, high = 0;
  EXPECT_EQ(wrapper->defaultSInt32RangeValueForKey("range", low, high), kNoErr);
  EXPECT_EQ(low, 2);
  EXPECT_EQ(high, 9);
  // The count goes in as the room in the buffer and comes out as the number of values in the
  // constraint. With room for 2 and the stored values 2, 5 and 9, the buffer receives 2 and 5 and
  // the count becomes 3. A caller must compare the returned count with its own room before using
  // it as a length.
  std::uint32_t count = 2;
  std::int32_t list[2] = {0, 0};
  EXPECT_EQ(wrapper->constraintSInt32ListValueForKey("range", &count, list), kNoErr);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(list[0], 2);
  EXPECT_EQ(list[1], 5);

  yuld::Value array;
  ASSERT_EQ(wrapper->constraintArrayValueForKey("choice", array), kNoErr);
  // Unlike the data above, an array is handed out as the very object that was stored, so the
  // caller shares it with the template.
  EXPECT_TRUE(array.isSameObject(choices));
  std::int32_t type = 0;
  EXPECT_EQ(wrapper->valueTypeForKey("choice", type), kNoErr);
  EXPECT_EQ(type, static_cast<std::int32_t>(Type::kString));
  EXPECT_EQ(wrapper->constraintTypeForKey("choice", type), kNoErr);
  EXPECT_EQ(type, static_cast<std::int32_t>(Constraint::kArray));
  EXPECT_EQ(wrapper->valueTypeForKey("missing", type), pm::kStatusKeyNotFound);
}

// The ends are converted one by one and may differ in kind: the 16-bit integer 1 comes out as a
// 64-bit integer, the 32-bit float 2.5 as a 64-bit float. 2.5 has an exact binary form, so
// widening changes nothing and an exact comparison holds.
TEST(PMTemplate, RangeConstraintConvertsBothEnds) {
  auto wrapper = CQOLYPTPMTemplate::create();
  ASSERT_EQ(wrapper->createPMTemplate(), kNoErr);
  ASSERT_EQ(pm::templateSetConstraint(
                wrapper->pmTemplate(), "r", Constraint::kRange,
                yuld::Value::array({yuld::Value::int16(1), yuld::Value::float32(2.5f)})),
            kNoErr);
  yuld::Value low, high;
  ASSERT_EQ(wrapper->constraintCFRangeValueForKey("r", low, high), kNoErr);
  EXPECT_EQ(low.asNumber()->type, yuld::NumberType::SInt64);
  EXPECT_EQ(high.asNumber()->type, yuld::NumberType::Float64);
  EXPECT_EQ(high.asNumber()->real, 2.5);
}

TEST(PMTemplate, RangeGettersHandOutEveryEndOrNone) {
  auto wrapper = CQOLYPTPMTemplate::create();
  ASSERT_EQ(wrapper->createPMTemplate(), kNoErr);
  pm::Template* held = wrapper->pmTemplate();
  // Builds arrays of 64-bit floats only. The integer ranges below are filled from it too, so their
  // ends have to be turned into integers on the way, for example -3.0 into -3.
  auto numbers = [](std::initializer_list<double> values) {
    yuld::Array array;
    for (double value : values) array.push_back(yuld::Value::float64(value));
    return yuld::Value::array(std::move(array));
  };
  ASSERT_EQ(pm::templateSetDefault(held, "d", Type::kDoubleRange, numbers({0.5, 1.5})), kNoErr);
  ASSERT_EQ(pm::templateSetConstraint(held, "d", Constraint::kDoubleRanges,
                                      numbers({0.25, 0.75, 1.25, 1.75})),
            kNoErr);
  ASSERT_EQ(pm::templateSetDefault(held, "i", Type::kSInt32, yuld::Value::int32(4)), kNoErr);
  ASSERT_EQ(pm::templateSetConstraint(held, "i", Constraint::kSInt32Ranges, numbers({1, 2, 3, 4})),
            kNoErr);
  // "j" and "e" get a constraint without ever having a default, which must be accepted.
  ASSERT_EQ(pm::templateSetConstraint(held, "j", Constraint::kSInt32Range, numbers({-3, 3})),
            kNoErr);
  ASSERT_EQ(pm::templateSetConstraint(held, "e", Constraint::kDoubleRange, numbers({2.5, 5})),
            kNoErr);

  double low = 0, high = 0, a = 0, b = 0, c = 0, d = 0;
  EXPECT_EQ(wrapper->defaultDoubleRangeValueForKey("d", low, high), kNoErr);
  EXPECT_EQ(low, 0.5);
  EXPECT_EQ(high, 1.5);
  EXPECT_EQ(wrapper->constraintDoubleRangesValueForKey("d", a, b, c, d), kNoErr);
  EXPECT_EQ((std::array{a, b, c, d}), (std::array{0.25, 0.75, 1.25, 1.75}));
  EXPECT_EQ(wrapper->constraintDoubleRangeValueForKey("e", low, high), kNoErr);
  EXPECT_EQ(low, 2.5);
  EXPECT_EQ(high, 5);

  std::int32_t i1 = 0, i2 = 0, i3 = 0, i4 = 0;
  EXPECT_EQ(wrapper->constraintSInt32RangesValueForKey("i", i1, i2, i3, i4), kNoErr);
  EXPECT_EQ((std::array{i1, i2, i3, i4}), (std::array{1, 2, 3, 4}));
  EXPECT_EQ(wrapper->constraintSInt32RangeValueForKey("j", i1, i2), kNoErr);
  EXPECT_EQ(i1, -3);
  EXPECT_EQ(i2, 3);

  // An entry of another kind, or none: every end is left as it was.
  i1 = i2 = i3 = i4 = 9;
  // None of the stored ranges contains a 9, so even one end written before the failure would stand
  // out.
  a = b = c = d = 9;
  EXPECT_EQ(wrapper->defaultSInt32RangeValueForKey("d", i1, i2), pm::kStatusValueType);
  EXPECT_EQ(wrapper->constraintSInt32RangesValueForKey("d", i1, i2, i3, i4), pm::kStatusValueType);
  // "i" does have a constraint, but one of integer ranges. The double getter reports the wrong
  // type and doesn't convert, whereas an absent key gets a status of its own.
  EXPECT_EQ(wrapper->constraintDoubleRangeValueForKey("i", a, b), pm::kStatusValueType);
  EXPECT_EQ(wrapper->constraintDoubleRangesValueForKey("missing", a, b, c, d),
            pm::kStatusKeyNotFound);
  EXPECT_EQ((std::array{i1, i2, i3, i4}), (std::array{9, 9, 9, 9}));
  EXPECT_EQ((std::array{a, b, c, d}), (std::array{9.0, 9.0, 9.0, 9.0}));
}

TEST(PMTemplate, DirectDefaultsAndListsAndLentTickets) {
  auto wrapper = CQOLYPTPMTemplate::create();
  ASSERT_EQ(wrapper->createPMTemplate(), kNoErr);
  pm::Template* held = wrapper->pmTemplate();
  // The four numbers follow the order of the fields in PMRect{1, 2, 3, 4}. The same array serves
  // as the default rectangle and, twice, as the list constraint.
  yuld::Value sides = yuld::Value::array({yuld::Value::float64(1), yuld::Value::float64(2),
                                          yuld::Value::float64(3), yuld::Value::float64(4)});
  ASSERT_EQ(pm::templateSetDefault(held, "scale", Type::kDouble, yuld::Value::float64(0.5)),
            kNoErr);
  ASSERT_EQ(pm::templateSetDefault(held, "rect", Type::kRect, sides), kNoErr);
  ASSERT_EQ(pm::templateSetConstraint(held, "rect", Constraint::kRectList,
                                      yuld::Value::array({sides, sides})),
            kNoErr);
  pm::Ticket* ticket = nullptr;
  ASSERT_EQ(pm::createTicket(&ticket), kNoErr);
  ASSERT_EQ(pm::templateSetDefaultTicket(held, "ticket", ticket), kNoErr);
  ASSERT_EQ(pm::templateSetTicketListConstraint(held, "ticket", ticket), kNoErr);

  double scale = 0;
  PMRect rect, list[1];
  // Room for one rectangle against two stored: only list[0] may be written, while the count still
  // reports 2.
  std::uint32_t count = 1;
  EXPECT_EQ(wrapper->defaultDoubleValueForKey("scale", scale), kNoErr);
  EXPECT_EQ(wrapper->defaultPMRectValueForKey("rect", rect), kNoErr);
  EXPECT_EQ(wrapper->constraintPMRectListValueForKey("rect", &count, list), kNoErr);
  EXPECT_EQ(scale, 0.5);
  EXPECT_EQ(rect, (PMRect{1, 2, 3, 4}));
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(list[0], (PMRect{1, 2, 3, 4}));

  // Both getters lend the ticket without a retain. A reader must not release it, and must retain
  // it if it has to outlast the template.
  pm::Ticket* lent = nullptr;
  pm::Ticket* listed = nullptr;
  EXPECT_EQ(wrapper->defaultPMTicketValueForKey("ticket", lent), kNoErr);
  EXPECT_EQ(wrapper->constraintListTicketValueForKey("ticket", listed), kNoErr);
  EXPECT_EQ(lent, ticket);
  EXPECT_EQ(listed, ticket);
  EXPECT_EQ(pm::ticketRetainCount(ticket), 3);  // ours and the entry's two: none for the reads
  wrapper.reset();
  // Destroying the wrapper deletes its template, which gives up its two references: 3 goes down to
  // 1, the test's own.
  EXPECT_EQ(pm::ticketRetainCount(ticket), 1);
  pm::ticketRelease(ticket);
}
