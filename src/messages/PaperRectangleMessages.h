// Messages 3800, 3801, 3802, 3807 and 3809: the geometry of a paper exchanged with a client
// in its own raster units. All five share the paper rectangle block (a page size name, two
// resolutions, an imageable and a paper rectangle); the paper-size engine works in points.
// None hands out objects, so none sets the result flag and each release form only checks
// the block size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "interface/DataManagerMessageHandler.h"
#include "os/PMRect.h"

class CQOLYPTPaperSizeDataManager;

// The common start of the paper rectangle messages: the block size, the resolutions, the
// page size name, the data manager and its paper-size engine; then the message's own step.
template <class Block, std::uint32_t Message>
class CQOLYPTPaperRectMessageHandler : public CQOLYPTDataManagerMessageHandler {
 public:
  // EventHandlerMethod
  Status onOperation() final;
  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(Block); }

 protected:
  // Runs with the engine and the copy of the block's page size name (none for NULL).
  virtual Status answerPaperRect(CQOLYPTPaperSizeDataManager& engine,
                                 const std::optional<std::string>& pageSizeName) = 0;
  Block* paperRectBlock() const { return block<Block>(); }
  // The block's rectangles in points; -50 when a coordinate does not convert to a finite
  // number.
  Status pointRects(PMRect& pageRect, PMRect& paperRect) const;
};

// 3800: the imageable and paper rectangles of a PPD page size, or of the current paper.
class CQOLYPTGetPaperSizeInfo
    : public CQOLYPTPaperRectMessageHandler<YDMGetPaperSizeInfoBlock, kYDMMessageGetPaperSizeInfo> {
 protected:
  Status answerPaperRect(CQOLYPTPaperSizeDataManager& engine,
                         const std::optional<std::string>& pageSizeName) override;
};

// 3802: whether the rectangles make a custom paper rather than the named PPD page size.
class CQOLYPTIsCustomPaper
    : public CQOLYPTPaperRectMessageHandler<YDMIsCustomPaperBlock, kYDMMessageIsCustomPaper> {
 protected:
  Status answerPaperRect(CQOLYPTPaperSizeDataManager& engine,
                         const std::optional<std::string>& pageSizeName) override;
};

// The messages that set the current paper from the block's rectangles; with the
// recommended paper source or not, and with the paper name of the output paper where the
// block has one.
template <class Block, std::uint32_t Message, bool isSetDefaultPaperSource>
class CQOLYPTSetPaperRectMessageHandler : public CQOLYPTPaperRectMessageHandler<Block, Message> {
 protected:
  Status answerPaperRect(CQOLYPTPaperSizeDataManager& engine,
                         const std::optional<std::string>& pageSizeName) override;
};

// 3801
class CQOLYPTSetPaperSizeInfo
    : public CQOLYPTSetPaperRectMessageHandler<YDMSetPaperSizeInfoBlock,
                                               kYDMMessageSetPaperSizeInfo, false> {};

// 3807
class CQOLYPTSetPaperSizeWithUpdateRecommendPaperSource
    : public CQOLYPTSetPaperRectMessageHandler<
          YDMSetPaperSizeWithUpdateRecommendPaperSourceBlock,
          kYDMMessageSetPaperSizeWithUpdateRecommendPaperSource, true> {};

// 3809
class CQOLYPTSetPaperSizeWithUpdateRecommendPaperSourceV2
    : public CQOLYPTSetPaperRectMessageHandler<
          YDMSetPaperSizeWithUpdateRecommendPaperSourceV2Block,
          kYDMMessageSetPaperSizeWithUpdateRecommendPaperSourceV2, true> {};
