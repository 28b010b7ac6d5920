/*
 * Checks who owns each count on a print manager object as it passes through CQOLYPTPMObject and
 * the page format, paper and ticket wrappers. The tests read retainCount after each step, so the
 * expected numbers are the sum of the test's own counts, the wrappers' and those held by other
 * objects. The page format tests also check rectangles, defaults and flattening into a handle that
 * a ticket can read back. Where an object might be destroyed in a step, the test takes an extra
 * count first so that it can still be examined.
 */
#include <gtest/gtest.h>

#include "os/MemoryHandle.h"
#include "os/PrintManager.h"
#include "platform/HandleAllocate.h"
#include "platform/PMObject.h"
#include "platform/PMPageFormat.h"
#include "platform/PMPaper.h"
#include "platform/PMPrintSession.h"
#include "platform/PMTicket.h"

namespace pm = yuld::pm;

namespace {

// A page format of the test's own, one count held by the test.
struct OwnPageFormat {
  OwnPageFormat() { EXPECT_EQ(pm::createPageFormat(&pageFormat), kNoErr); }
  ~OwnPageFormat() { pm::release(object()); }
  pm::Object* object() const { return pm::toObject(pageFormat); }
  pm::PageFormat* pageFormat = nullptr;
};

// The caller receives one count and has to release it, even after the paper has been given to a
// page format.
pm::Paper* makePaper(const char* id, double width, double height, PMRect margins) {
  pm::Paper* paper = nullptr;
  EXPECT_EQ(pm::createPaper(id, id, width, height, margins, &paper), kNoErr);
  return paper;
}

bool isLive(yuld::Handle handle) {
  // The size itself is dropped; the call is made for the error it leaves behind, which MemError
  // then reports.
  yuld::GetHandleSize(handle);
  return yuld::MemError() == yuld::kMemNoErr;
}

// Reaches the wrappers' shared step of handing a flattened handle out.
struct FlattenedHandleStep : CQOLYPTPMObject {
  using CQOLYPTPMObject::adoptFlattenedHandle;
};

}  // namespace

TEST(PMObject, AttachRetainsOrAdoptsAndGivesTheCountBack) {
  OwnPageFormat own;
  pm::Object* object = own.object();
  {
    auto retaining = CQOLYPTPMObject::createWithPMObject(object, true);
    ASSERT_TRUE(retaining);
    EXPECT_TRUE(retaining->isValid());
    EXPECT_EQ(retaining->pmObject(), object);
    // One count belongs to the test and one to the wrapper.
    EXPECT_EQ(pm::retainCount(object), 2);
  }
  EXPECT_EQ(pm::retainCount(object), 1);

  pm::retain(object);  // the count that the adopting wrapper takes over
  {
    auto adopting = CQOLYPTPMObject::create();
    adopting->attach(object, false);
    // The count is still 2 because the flag false makes the wrapper take over the extra count
    // instead of adding a third.
    EXPECT_EQ(pm::retainCount(object), 2);
  }
  EXPECT_EQ(pm::retainCount(object), 1);
}

TEST(PMObject, AttachingAnotherOrNullGivesTheOldCountBack) {
  OwnPageFormat first;
  OwnPageFormat second;
  auto wrapper = CQOLYPTPMObject::createWithPMObject(first.object(), true);
  wrapper->attach(second.object(), true);
  EXPECT_EQ(pm::retainCount(first.object()), 1);
  EXPECT_EQ(pm::retainCount(second.object()), 2);
  wrapper->attach(nullptr, true);
  EXPECT_FALSE(wrapper->isValid());
  EXPECT_EQ(pm::retainCount(second.object()), 1);
}

TEST(PMObject, AttachingTheHeldReferenceKeepsIt) {
  pm::PageFormat* pageFormat = nullptr;
  ASSERT_EQ(pm::createPageFormat(&pageFormat), kNoErr);
  pm::Object* object = pm::toObject(pageFormat);
  auto wrapper = CQOLYPTPMObject::createWithPMObject(object, false);  // the only count
  // The wrapper holds the only count, so giving it back before taking the new one would destroy
  // the object being attached. Taking one and giving one back leaves 1.
  wrapper->attach(object, true);
  ASSERT_EQ(pm::retainCount(object), 1);
  PMRect rect;
  // A successful read shows that the object is still alive after being attached to its own
  // wrapper.
  EXPECT_EQ(pm::getUnadjustedPageRect(pageFormat, &rect), kNoErr);
  pm::retain(object);  // handed over with the flag NO
  // The object now has two counts, the wrapper's old one and the one handed over. One of them must
  // go back, or the object would leak.
  wrapper->attach(object, false);
  EXPECT_EQ(pm::retainCount(object), 1);
}

TEST(PMObject, DetachRetainAndRelease) {
  OwnPageFormat own;
  auto wrapper = CQOLYPTPMObject::createWithPMObject(own.object(), true);
  EXPECT_EQ(wrapper->retainPMObject(), kNoErr);
  // These are the test's count, the wrapper's and the one just added. The wrapper does not give
  // that last one back itself, so the test releases it.
  EXPECT_EQ(pm::retainCount(own.object()), 3);
  pm::release(own.object());

  pm::Object* detached = wrapper->detach();
  EXPECT_EQ(detached, own.object());
  EXPECT_FALSE(wrapper->isValid());
  EXPECT_EQ(pm::retainCount(own.object()), 2);  // the detached count is ours now
  pm::release(detached);

  wrapper->attach(own.object(), true);
  EXPECT_EQ(wrapper->releasePMObject(), kNoErr);
  // The first release emptied the wrapper, so this one changes nothing. Otherwise it would take
  // away the count that belongs to the test. Retaining through the empty wrapper likewise succeeds
  // without adding a count.
  EXPECT_EQ(wrapper->releasePMObject(), kNoErr);
  EXPECT_EQ(wrapper->retainPMObject(), kNoErr);
  EXPECT_EQ(pm::retainCount(own.object()), 1);
}

TEST(PMPageFormat, CreateAdoptsAndReplaces) {
  // Taken before anything is created, so that the comparison at the end shows whether an object
  // was left behind.
  std::size_t live = pm::liveObjectCount();
  {
    auto pageFormat = CQOLYPTPMPageFormat::create();
    ASSERT_EQ(pageFormat->createPMPageFormat(), kNoErr);
    pm::Object* first = pageFormat->pmObject();
    EXPECT_EQ(pm::retainCount(first), 1);
    // The extra count keeps the first object alive after it is replaced. Its address then cannot
    // be reused for the second one, and its count can still be read.
    pm::retain(first);
    ASSERT_EQ(pageFormat->createPMPageFormat(), kNoErr);
    EXPECT_NE(pageFormat->pmObject(), first);
    EXPECT_EQ(pm::retainCount(first), 1);  // the wrapper's count went back
    pm::release(first);
  }
  EXPECT_EQ(pm::liveObjectCount(), live);
}

TEST(PMPageFormat, PaperAndUnadjustedRectangles) {
  auto pageFormat = CQOLYPTPMPageFormat::create();
  ASSERT_EQ(pageFormat->createPMPageFormat(), kNoErr);
  pm::Paper* letter = makePaper("na-letter", 612, 792, {9, 18, 27, 36});
  ASSERT_EQ(pm::setPageFormatPaper(pageFormat->pmPageFormat(), letter), kNoErr);

  std::unique_ptr<CQOLYPTPMPaper> paper;
  ASSERT_EQ(pageFormat->pmPaper(paper), kNoErr);
  ASSERT_TRUE(paper);
  EXPECT_EQ(paper->pmPaper(), letter);
  EXPECT_EQ(pm::retainCount(pm::toObject(letter)), 3);  // ours, the page format's, the wrapper's

  std::string id = "untouched";
  EXPECT_EQ(paper->paperID(id), kNoErr);
  double width = 0, height = 0;
  PMRect margins;
  EXPECT_EQ(paper->width(width), kNoErr);
  EXPECT_EQ(paper->height(height), kNoErr);
  EXPECT_EQ(paper->margins(margins), kNoErr);
  EXPECT_EQ(width, 612);
  EXPECT_EQ(height, 792);
  EXPECT_EQ(margins, (PMRect{9, 18, 27, 36}));

  PMRect page, sheet;
  EXPECT_EQ(pageFormat->unadjustedPageRect(page), kNoErr);
  EXPECT_EQ(pageFormat->unadjustedPaperRect(sheet), kNoErr);
  // The margins are given as top, left, bottom, right. The page starts at 0, 0 and is the sheet
  // less its margins: 792 - 9 - 27 = 756 high and 612 - 18 - 36 = 558 wide.
  EXPECT_EQ(page, (PMRect{0, 0, 792 - 9 - 27, 612 - 18 - 36}));
  // The sheet is measured from the page's corner, so it starts at -9, -18 and ends at 783, 594,
  // which is again 792 by 612.
  EXPECT_EQ(sheet, (PMRect{-9, -18, 792 - 9, 612 - 18}));

  // The paper wrapper's count outlives the page format; the identifier outlives both.
  pageFormat.reset();
  EXPECT_EQ(pm::retainCount(pm::toObject(letter)), 2);
  paper.reset();
  EXPECT_EQ(pm::retainCount(pm::toObject(letter)), 1);
  pm::release(pm::toObject(letter));
  EXPECT_EQ(id, "na-letter");
}

TEST(PMPageFormat, OrientationScaleAndAdjustedRectangles) {
  auto pageFormat = CQOLYPTPMPageFormat::create();
  ASSERT_EQ(pageFormat->createPMPageFormat(), kNoErr);
  ASSERT_EQ(pageFormat->setOrientation(pm::kLandscape, false), kNoErr);
  ASSERT_EQ(pageFormat->setScale(50.0), kNoErr);
  std::uint16_t orientation = 0;
  double scale = 0;
  EXPECT_EQ(pageFormat->orientation(orientation), kNoErr);
  EXPECT_EQ(pageFormat->scale(scale), kNoErr);
  EXPECT_EQ(orientation, pm::kLandscape);
  EXPECT_EQ(scale, 50.0);
  PMRect unadjusted, adjusted;
  ASSERT_EQ(pageFormat->unadjustedPageRect(unadjusted), kNoErr);
  ASSERT_EQ(pageFormat->adjustedPageRect(adjusted), kNoErr);
  // Landscape swaps height and width, and a scale of 50 percent doubles both, since twice as much
  // fits on the page when it is printed at half size.
  EXPECT_DOUBLE_EQ(adjusted.bottom, unadjusted.right * 2);
  EXPECT_DOUBLE_EQ(adjusted.right, unadjusted.bottom * 2);
  // An orientation of 9 and a scale of 0 are refused with a status of their own.
  EXPECT_EQ(pageFormat->setOrientation(9, false), pm::kStatusInvalidValue);
  EXPECT_EQ(pageFormat->setScale(0.0), pm::kStatusInvalidValue);
}

TEST(PMPageFormat, SessionDefaultsReplaceThePaperAndOrientation) {
  auto pageFormat = CQOLYPTPMPageFormat::create();
  ASSERT_EQ(pageFormat->createPMPageFormat(), kNoErr);
  pm::Paper* letter = makePaper("na-letter", 612, 792, {});
  ASSERT_EQ(pm::setPageFormatPaper(pageFormat->pmPageFormat(), letter), kNoErr);
  ASSERT_EQ(pageFormat->setOrientation(pm::kLandscape, false), kNoErr);
  auto session = CQOLYPTPMPrintSession::create();
  ASSERT_EQ(session->createPMPrintSession(), kNoErr);
  // The defaults overwrite both settings made above: the letter paper gives way to A4 and
  // landscape to portrait.
  ASSERT_EQ(pageFormat->defaultPageFormat(*session), kNoErr);
  EXPECT_EQ(pm::retainCount(pm::toObject(letter)), 1);  // the page format gave its count back
  pm::release(pm::toObject(letter));

  std::unique_ptr<CQOLYPTPMPaper> paper;
  ASSERT_EQ(pageFormat->pmPaper(paper), kNoErr);
  std::string name;
  std::uint16_t orientation = 0;
  EXPECT_EQ(paper->paperName(name), kNoErr);
  EXPECT_EQ(pageFormat->orientation(orientation), kNoErr);
  EXPECT_EQ(name, "A4");
  EXPECT_EQ(orientation, pm::kPortrait);
}

TEST(PMPageFormat, EmptyWrapperPassesThePrintManagersStatusAndLeavesResults) {
  auto pageFormat = CQOLYPTPMPageFormat::create();
  // The results start with recognisable or empty values, so a failing call that wrote to them
  // would show.
  PMRect rect{1, 2, 3, 4};
  std::unique_ptr<CQOLYPTPMPaper> paper;
  std::unique_ptr<CQOLYPTHandleAllocate> handle;
  EXPECT_EQ(pageFormat->unadjustedPaperRect(rect), pm::kStatusInvalidObject);
  EXPECT_EQ(pageFormat->pmPaper(paper), pm::kStatusInvalidObject);
  EXPECT_EQ(pageFormat->flattenPageFormat(handle), pm::kStatusInvalidObject);
  EXPECT_EQ(rect, (PMRect{1, 2, 3, 4}));
  EXPECT_FALSE(paper);
  EXPECT_FALSE(handle);
  auto emptyPaper = CQOLYPTPMPaper::create();
  std::string id = "kept";
  EXPECT_EQ(emptyPaper->paperID(id), pm::kStatusInvalidObject);
  EXPECT_EQ(id, "kept");
}

TEST(PMPageFormat, FlattenedPageFormatReadsBackAsATicket) {
  auto pageFormat = CQOLYPTPMPageFormat::create();
  ASSERT_EQ(pageFormat->createPMPageFormat(), kNoErr);
  std::unique_ptr<CQOLYPTHandleAllocate> handle;
  ASSERT_EQ(pageFormat->flattenPageFormat(handle), kNoErr);
  ASSERT_TRUE(handle);
  EXPECT_GT(handle->size(), 0u);
  pageFormat.reset();  // the handle is independent of the page format

  ASSERT_EQ(handle->setIsLocked(true), kNoErr);
  auto ticket = CQOLYPTPMTicket::create();
  ASSERT_EQ(ticket->createTicketFromHandle(handle->handle()), kNoErr);
  yuld::Value id;
  ASSERT_EQ(ticket->stringValueForKey("yuld.pm.paperID", id), kNoErr);
  // The paper was never set here, so this is the one that a new page format starts with.
  EXPECT_EQ(id.stringOr(), "iso-a4");
}

TEST(PMPageFormat, FlattenedPaperKeepsStringsThatXMLCannotCarry) {
  // The length is given because the text contains a zero byte: "id", 0x01 and 0x00 make 4, while a
  // plain literal would end after 3. XML 1.0 allows neither control character, nor U+FFFF, with
  // which the name begins.
  const std::string id("id\x01\0", 4);
  const std::string name = "\xEF\xBF\xBF name";
  pm::Paper* paper = nullptr;
  ASSERT_EQ(pm::createPaper(id, name, 100, 200, PMRect{1, 2, 3, 4}, &paper), kNoErr);
  auto pageFormat = CQOLYPTPMPageFormat::create();
  ASSERT_EQ(pageFormat->createPMPageFormat(), kNoErr);
  ASSERT_EQ(pm::setPageFormatPaper(pageFormat->pmPageFormat(), paper), kNoErr);
  // The page format holds a count of its own, so the test can give its count back before
  // flattening.
  pm::release(pm::toObject(paper));

  std::unique_ptr<CQOLYPTHandleAllocate> handle;
  ASSERT_EQ(pageFormat->flattenPageFormat(handle), kNoErr);
  ASSERT_EQ(handle->setIsLocked(true), kNoErr);
  auto ticket = CQOLYPTPMTicket::create();
  ASSERT_EQ(ticket->createTicketFromHandle(handle->handle()), kNoErr);
  yuld::Value readID, readName;
  ASSERT_EQ(ticket->stringValueForKey("yuld.pm.paperID", readID), kNoErr);
  ASSERT_EQ(ticket->stringValueForKey("yuld.pm.paperName", readName), kNoErr);
  EXPECT_EQ(readID.stringOr(), id);
  EXPECT_EQ(readName.stringOr(), name);
}

TEST(PMObject, FlattenedHandleWithoutAWrapperIsDisposed) {
  yuld::Handle flattened = yuld::NewHandle(8);
  ASSERT_TRUE(isLive(flattened));
  std::unique_ptr<CQOLYPTHandleAllocate> handle;
  // The factory stands for a wrapper that could not be created. The flattened handle then has no
  // owner, so the step itself has to dispose of it and report kParamErr.
  EXPECT_EQ(FlattenedHandleStep::adoptFlattenedHandle(
                flattened, handle, [] { return std::unique_ptr<CQOLYPTHandleAllocate>(); }),
            kParamErr);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(isLive(flattened));
}
