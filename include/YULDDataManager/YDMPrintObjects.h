/* The page format and print settings that an Opener hands to message 1001: made here, in
 * the library's own print manager, for the block's pageFormat and printSettings fields.
 * A Create function hands the caller one reference, which its Release gives back; the
 * library takes references of its own while it uses them. */
#ifndef YULDDATAMANAGER_YDMPRINTOBJECTS_H
#define YULDDATAMANAGER_YDMPRINTOBJECTS_H

#include <YULDDataManager/YDMObject.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct YDMPageFormat* YDMPageFormatRef;
typedef struct YDMPrintSettings* YDMPrintSettingsRef;

/* A rectangle in points (72 per inch), the vertical axis growing downwards. */
typedef struct YDMRect {
  double top;
  double left;
  double bottom;
  double right;
} YDMRect;

/* A new portrait page format at 100 percent whose paper has the ID (a PPD page size name
 * such as "A4", or the client's own), the display name (NULL: none) and the paper
 * rectangle; the page rectangle is its imageable area and lies within it. Answers 0, or
 * -50 for a NULL ID or out-parameter, a rectangle that is not finite, a paper without
 * width or height, or a page rectangle that is empty or leaves the paper. */
YDM_EXPORT int32_t YDMPageFormatCreate(const char* paperID, const char* paperName,
                                       const YDMRect* paperRect, const YDMRect* pageRect,
                                       YDMPageFormatRef* pageFormat);
/* NULL allowed. */
YDM_EXPORT void YDMPageFormatRelease(YDMPageFormatRef pageFormat);

/* New print settings holding the dictionary's values under its keys (an option's choice
 * goes under "com.talvo.print." and the option keyword, for example
 * "com.talvo.print.Resolution" -> "600dpi"). The values are taken as they are; NULL gives
 * empty print settings. Answers 0, or -50 for an object that is no dictionary or a NULL
 * out-parameter. */
YDM_EXPORT int32_t YDMPrintSettingsCreate(YDMObjectRef values, YDMPrintSettingsRef* printSettings);
/* NULL allowed. */
YDM_EXPORT void YDMPrintSettingsRelease(YDMPrintSettingsRef printSettings);

#ifdef __cplusplus
}
#endif

#endif
