/*
 * Checks a wrapper around a reference-counted print ticket: how it takes, retains and gives up a
 * ticket, how it builds one from XML bytes or a memory handle, and how it reads items by key.
 * Tests fill a raw ticket through pm::ticketSetItem, then either write it out with xmlOf and parse
 * that in the wrapper, or attach it directly. Parsing yields new objects, so checks on object
 * identity use the direct way. Ownership is followed through pm::ticketRetainCount.
 */
#include <gtest/gtest.h>

#include "os/MemoryHandle.h"
#include "os/PrintManager.h"
#include "platform/PMTicket.h"

namespace pm = yuld::pm;

namespace {

// The caller gets the ticket with one reference, which it must release or pass to a wrapper that
// takes it over.
pm::Ticket* newTicket() {
  pm::Ticket* ticket = nullptr;
  EXPECT_EQ(pm::createTicket(&ticket), kNoErr);
  return ticket;
}

// Only reads the ticket; the caller keeps its reference and still has to release it. If writing
// fails, the failure is recorded and whatever is in the buffer is returned.
yuld::Bytes xmlOf(pm::Ticket* ticket) {
  yuld::Bytes xml;
  EXPECT_EQ(pm::ticketToXML(ticket, &xml), kNoErr);
  return xml;
}

}  // namespace

TEST(PMTicket, AttachRetainDetachRelease) {
  pm::Ticket* ticket = newTicket();
  {
    // With true the wrapper adds a reference of its own, 1 to 2, and its destructor drops it
    // again. Attaching the held ticket once more must not add a third.
    auto retaining = CQOLYPTPMTicket::createWithPMTicket(ticket, true);
    EXPECT_EQ(pm::ticketRetainCount(ticket), 2);
    retaining->attach(ticket, true);  // the held one: kept
    EXPECT_EQ(pm::ticketRetainCount(ticket), 2);
  }
  EXPECT_EQ(pm::ticketRetainCount(ticket), 1);

  auto wrapper = CQOLYPTPMTicket::create();
  // On an empty wrapper both release and retain succeed and do nothing.
  EXPECT_EQ(wrapper->releasePMTicket(), kNoErr);
  EXPECT_EQ(wrapper->retainPMTicket(), kNoErr);
  // attach with false takes over an existing reference, so one is added here for it. The count
  // stays at 2 through the attach and also through detach, which gives that reference back to the
  // test.
  pm::ticketRetain(ticket);
  wrapper->attach(ticket, false);
  EXPECT_EQ(pm::ticketRetainCount(ticket), 2);
  EXPECT_EQ(wrapper->detach(), ticket);
  EXPECT_FALSE(wrapper->isValid());
  // After detach there is nothing left to release, so the count must not drop below 2.
  EXPECT_EQ(wrapper->releasePMTicket(), kNoErr);
  EXPECT_EQ(pm::ticketRetainCount(ticket), 2);
  pm::ticketRelease(ticket);

  wrapper->attach(ticket, true);
  // Attaching null lets go of the held ticket, so the count falls from 2 to 1.
  wrapper->attach(nullptr, true);
  EXPECT_FALSE(wrapper->isValid());
  EXPECT_EQ(pm::ticketRetainCount(ticket), 1);
  pm::ticketRelease(ticket);
}

// A parse that fails doesn't keep the earlier ticket: the wrapper held a valid one before the call
// and is empty after it.
TEST(PMTicket, FailedParseLeavesTheWrapperEmpty) {
  pm::Ticket* source = newTicket();
  auto wrapper = CQOLYPTPMTicket::create();
  ASSERT_EQ(wrapper->createTicketFromXML(xmlOf(source)), kNoErr);
  EXPECT_TRUE(wrapper->isValid());
  pm::ticketRelease(source);

  // Well-formed XML, but its root is a string where a ticket needs a dictionary.
  std::string text = "<plist><string>no ticket</string></plist>";
  EXPECT_EQ(wrapper->createTicketFromXML(yuld::Bytes(text.begin(), text.end())),
            pm::kStatusXMLParse);
  EXPECT_FALSE(wrapper->isValid());

  // A handle of size zero is a real handle without bytes and fails in the parser; a null handle is
  // refused as a parameter. The handle still belongs to the test, which disposes of it.
  yuld::Handle empty = yuld::NewHandle(0);
  EXPECT_EQ(wrapper->createTicketFromHandle(empty), pm::kStatusXMLParse);
  EXPECT_EQ(wrapper->createTicketFromHandle(nullptr), kParamErr);
  yuld::DisposeHandle(empty);
}

// The source is written to XML and parsed again, so the values read below have survived that round
// trip and not just a store in memory.
TEST(PMTicket, TypedGettersReadTheTopLevel) {
  pm::Ticket* source = newTicket();
  pm::ticketSetItem(source, "text", yuld::Value::string("A4"));
  pm::ticketSetItem(source, "count", yuld::Value::int32(-7));
  pm::ticketSetItem(source, "ratio", yuld::Value::float64(1.5));
  pm::ticketSetItem(source, "flag", yuld::Value::boolean(true));
  pm::ticketSetItem(source, "rect",
                    yuld::Value::array({yuld::Value::float64(1), yuld::Value::float64(2),
                                        yuld::Value::float64(3), yuld::Value::float64(4)}));
  auto ticket = CQOLYPTPMTicket::create();
  ASSERT_EQ(ticket->createTicketFromXML(xmlOf(source)), kNoErr);
  pm::ticketRelease(source);

  std::int32_t count = 0;
  double ratio = 0;
  bool flag = false;
  PMRect rect;
  EXPECT_EQ(ticket->sInt32ValueForKey("count", count), kNoErr);
  EXPECT_EQ(ticket->doubleValueForKey("ratio", ratio), kNoErr);
  EXPECT_EQ(ticket->boolValueForKey("flag", flag), kNoErr);
  EXPECT_EQ(ticket->pmRectValueForKey("rect", rect), kNoErr);
  EXPECT_EQ(count, -7);
  EXPECT_EQ(ratio, 1.5);
  EXPECT_TRUE(flag);
  EXPECT_EQ(rect, (PMRect{1, 2, 3, 4}));

  // Starts as true, so a failing getter that reset it to false would be noticed. A wrong type and
  // a missing key give different statuses.
  bool kept = true;
  EXPECT_EQ(ticket->boolValueForKey("text", kept), pm::kStatusValueType);
  EXPECT_EQ(ticket->boolValueForKey("missing", kept), pm::kStatusKeyNotFound);
  EXPECT_TRUE(kept);
  yuld::Value value = yuld::Value::string("kept");
  EXPECT_EQ(ticket->stringValueForKey("count", value), pm::kStatusValueType);
  EXPECT_EQ(value.stringOr(), "kept");
  EXPECT_EQ(ticket->cfValueForKey("count", value), kNoErr);
  // Stored as a 32-bit integer, the number comes out in the 64-bit form.
  EXPECT_EQ(value.asNumber()->type, yuld::NumberType::SInt64);
  EXPECT_EQ(value.asNumber()->integer, -7);
}

TEST(PMTicket, SubTicketOutlivesItsParent) {
  pm::Ticket* parent = newTicket();
  pm::Ticket* child = newTicket();
  pm::ticketSetItem(child, "inner", yuld::Value::string("yes"));
  pm::ticketSetTicket(parent, "child-type", child);
  // The parent holds its own reference to the child, so the test can drop its one before the
  // parent is written out.
  pm::ticketRelease(child);
  auto wrapper = CQOLYPTPMTicket::create();
  ASSERT_EQ(wrapper->createTicketFromXML(xmlOf(parent)), kNoErr);
  pm::ticketRelease(parent);

  std::unique_ptr<CQOLYPTPMTicket> sub;
  EXPECT_EQ(wrapper->ticketForKey("other-type", sub), pm::kStatusKeyNotFound);
  ASSERT_EQ(wrapper->ticketForKey("child-type", sub), kNoErr);
  ASSERT_TRUE(sub);
  // One reference belongs to the parent inside the wrapper and one to `sub`. Without the second,
  // destroying the wrapper would free the ticket that `sub` still uses.
  EXPECT_EQ(pm::ticketRetainCount(sub->pmTicket()), 2);
  wrapper.reset();
  EXPECT_EQ(pm::ticketRetainCount(sub->pmTicket()), 1);
  yuld::Value inner;
  ASSERT_EQ(sub->stringValueForKey("inner", inner), kNoErr);
  EXPECT_EQ(inner.stringOr(), "yes");
}

// Strings and data come out as equal but separate objects, numbers in their widest form, and
// arrays and dictionaries as the same object that went in.
TEST(PMValueConversion, OneTableForEveryKind) {
  yuld::Value result;
  yuld::Value text = yuld::Value::string("x");
  ASSERT_EQ(CQOLYPTPMTicket::nsObjectValueFromCFObject(text, result), kNoErr);
  EXPECT_EQ(result, text);
  EXPECT_FALSE(result.isSameObject(text));

  yuld::Value data = yuld::Value::data({1, 2});
  ASSERT_EQ(CQOLYPTPMTicket::nsObjectValueFromCFObject(data, result), kNoErr);
  EXPECT_EQ(result, data);
  EXPECT_FALSE(result.isSameObject(data));

  ASSERT_EQ(CQOLYPTPMTicket::nsObjectValueFromCFObject(yuld::Value::float32(1.5f), result), kNoErr);
  EXPECT_EQ(result.asNumber()->type, yuld::NumberType::Float64);
  EXPECT_EQ(result.asNumber()->real, 1.5);

  ASSERT_EQ(CQOLYPTPMTicket::nsObjectValueFromCFObject(yuld::Value::int8(3), result), kNoErr);
  EXPECT_EQ(result.asNumber()->type, yuld::NumberType::SInt64);
  EXPECT_EQ(result.asNumber()->integer, 3);

  // An integer above the signed range stays unsigned, not -1.
  const yuld::Value largest =
      yuld::Value::number({yuld::NumberType::SInt64, -1, 0.0, /*isUnsigned=*/true});
  // The integer field holds -1, all 64 bits set; with isUnsigned it means 18446744073709551615.
  // Losing the flag on the way would turn it into a negative number.
  ASSERT_EQ(CQOLYPTPMTicket::nsObjectValueFromCFObject(largest, result), kNoErr);
  EXPECT_EQ(result, largest);
  EXPECT_TRUE(result.asNumber()->isUnsigned);

  ASSERT_EQ(CQOLYPTPMTicket::nsObjectValueFromCFObject(yuld::Value::boolean(false), result),
            kNoErr);
  EXPECT_EQ(result.asBoolean(), false);

  ASSERT_EQ(CQOLYPTPMTicket::nsObjectValueFromCFObject(yuld::Value::date(12345.25), result),
            kNoErr);
  EXPECT_EQ(result.asDate(), 12345.25);

  yuld::Value array = yuld::Value::array();
  yuld::Value dictionary = yuld::Value::dictionary();
  ASSERT_EQ(CQOLYPTPMTicket::nsObjectValueFromCFObject(array, result), kNoErr);
  EXPECT_TRUE(result.isSameObject(array));
  ASSERT_EQ(CQOLYPTPMTicket::nsObjectValueFromCFObject(dictionary, result), kNoErr);
  EXPECT_TRUE(result.isSameObject(dictionary));

  yuld::Value kept = yuld::Value::string("kept");
  // An empty value has no counterpart, so the call fails and the earlier result stays in place.
  EXPECT_EQ(CQOLYPTPMTicket::nsObjectValueFromCFObject(yuld::Value(), kept), kParamErr);
  EXPECT_EQ(kept.stringOr(), "kept");
}

TEST(PMTicket, ObjectGettersSelectTheKind) {
  pm::Ticket* source = newTicket();
  yuld::Value list = yuld::Value::array({yuld::Value::int32(1)});
  pm::ticketSetItem(source, "list", list);
  pm::ticketSetItem(source, "map", yuld::Value::dictionary());
  pm::ticketSetItem(source, "bytes", yuld::Value::data({9}));
  pm::ticketSetItem(source, "when", yuld::Value::date(86400.0));
  pm::ticketSetItem(source, "real", yuld::Value::float64(0.25));
  // With false the wrapper takes over the test's only reference, so the source is not released
  // separately. Skipping XML also keeps `list` the same object for the identity check at the end.
  auto ticket = CQOLYPTPMTicket::createWithPMTicket(source, false);

  using Getter = Status (CQOLYPTPMTicket::*)(std::string_view, yuld::Value&) const;
  // Pairs a getter with the key it should accept and the kind it should return, so that the loop
  // can run success, missing key and wrong kind for each.
  struct Case {
    Getter getter;
    const char* key;
    yuld::ValueType kind;
  };
  const Case cases[] = {
      {&CQOLYPTPMTicket::arrayValueForKey, "list", yuld::ValueType::Array},
      {&CQOLYPTPMTicket::dictionaryValueForKey, "map", yuld::ValueType::Dictionary},
      {&CQOLYPTPMTicket::dataValueForKey, "bytes", yuld::ValueType::Data},
      {&CQOLYPTPMTicket::dateValueForKey, "when", yuld::ValueType::Date},
      {&CQOLYPTPMTicket::numberValueForKey, "real", yuld::ValueType::Number}};
  for (const Case& c : cases) {
    yuld::Value value;
    EXPECT_EQ(((*ticket).*c.getter)(c.key, value), kNoErr) << c.key;
    EXPECT_EQ(value.type(), c.kind) << c.key;
    yuld::Value kept = yuld::Value::string("kept");
    EXPECT_EQ(((*ticket).*c.getter)("missing", kept), pm::kStatusKeyNotFound) << c.key;
    // The wrong-kind key must exist: the array getter asks for "map" and the others for "list", so
    // the status comes from the type and not from a missing key.
    EXPECT_EQ(((*ticket).*c.getter)(c.kind == yuld::ValueType::Array ? "map" : "list", kept),
              pm::kStatusValueType)
        << c.key;
    EXPECT_EQ(kept.stringOr(), "kept");
  }
  yuld::Value array;
  ASSERT_EQ(ticket->arrayValueForKey("list", array), kNoErr);
  EXPECT_TRUE(array.isSameObject(list));
}

// Three ways to fail: text that isn't XML, a dictionary whose Items is a string, and a Tickets
// entry that is a string where a nested ticket belongs.
TEST(PMTicket, BytesThatAreNoTicketAreRefused) {
  for (std::string text :
       {std::string("not xml"),
        std::string("<plist><dict><key>Items</key><string>x</string></dict></plist>"),
        std::string("<plist><dict><key>Tickets</key><dict><key>t</key><string>x</string>"
                    "</dict></dict></plist>")}) {
    pm::Ticket* ticket = nullptr;
    EXPECT_EQ(pm::xmlToTicket(yuld::Bytes(text.begin(), text.end()), &ticket), pm::kStatusXMLParse)
        << text;
    // The output stays null on failure, so there is nothing to release.
    EXPECT_EQ(ticket, nullptr);
  }
}
