/*
 * Builds the text of a PPD in memory, in two parts written to one string stream. A fixed part
 * comes first and declares the header and the options with their choices; a loop then appends one
 * block of vendor attributes per round, whose values refer back to those options and choices.
 * Nothing is read or kept between calls, so equal counts give equal text.
 */
#include "GeneratedPPD.h"

#include <sstream>

// The text grows linearly: each round adds 18 attributes, so a count of 100 adds 1800 to the fixed
// part. A count of zero or below skips the loop and gives the fixed part alone.
std::string generatedPPDText(int count) {
  std::ostringstream out;
  // The raw string needs its PPD delimiter because the Product value contains a parenthesis
  // followed by a quote, which would end a plain raw string. The text closes with a line break, so
  // the first generated attribute starts on its own line.
  out << R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "GENERATE.PPD"
*Manufacturer: "YULD"
*Product: "(YULD Generated Printer)"
*ModelName: "YULD Generated Printer"
*ShortNickName: "YULD Generated Printer"
*NickName: "YULD Generated Printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*cupsLanguages: "en de"
*cupsICCQualifier1: YULDProfileSpec
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 36 577 806"
*ImageableArea Letter/US Letter: "18 36 594 756"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/US Letter: "612 792"
*OpenUI *MediaType/Media Type: PickOne
*OrderDependency: 20 AnySetup *MediaType
*DefaultMediaType: Plain
*MediaType Plain/Plain Paper: ""
*MediaType Photo/Photo Paper: ""
*CloseUI: *MediaType
*OpenUI *ColorModel/Color Mode: PickOne
*OrderDependency: 30 AnySetup *ColorModel
*DefaultColorModel: RGB
*ColorModel Gray/Grayscale: ""
*ColorModel RGB/Color: ""
*CloseUI: *ColorModel
*OpenUI *Resolution/Resolution: PickOne
*OrderDependency: 40 AnySetup *Resolution
*DefaultResolution: 300dpi
*Resolution 300dpi/300 dpi: ""
*Resolution 600dpi/600 dpi: ""
*CloseUI: *Resolution
*OpenUI *YULD_PSrc/Paper Source: PickOne
*OrderDependency: 50 AnySetup *YULD_PSrc
*DefaultYULD_PSrc: Auto
*YULD_PSrc Auto/Automatic: ""
*YULD_PSrc Rear/Rear Tray: ""
*CloseUI: *YULD_PSrc
)PPD";
  // The index keeps names apart: round 3 writes YULDP3, YULD_C3 and the widths 255 and 291. The
  // constrained value, current value fix and UI constraint lines carry no index and repeat
  // unchanged in each round.
  for (int i = 0; i < count; ++i) {
    // Choices such as Photo, RGB, 600dpi and Rear must match the fixed part, so rename them in
    // both places. The line breaks inside quoted values are deliberate and give values that span
    // two lines. PhotoGray ties the dynamic localization to the default and German strings of the
    // same round.
    out << "*YULDPresetKeywordOrder YULDP" << i << ": \"*MediaType *ColorModel\"\n"
        << "*YULDPreset YULDP" << i << ",Plain,Gray/@@P" << i
        << ": \"*Resolution 300dpi*YULD_PSrc Auto\"\n"
        << "*YULDPreset YULDP" << i << ",Photo,RGB/@@Q" << i
        << ": \"*Resolution 600dpi\n*YULD_PSrc Rear\"\n"
        << "*YULDLinkValue: \"*MediaType Photo|*ColorModel RGB|*Resolution 600dpi*YULDP" << i
        << "\"\n"
        << "*YULDLinkValueWithPreviousCondition MediaType,Photo" << i
        << ": \"*ColorModel Gray|*ColorModel RGB\n|*Resolution 600dpi\"\n"
        << "*YULDConstrainedValue: \"*MediaType Photo|*Resolution 600dpi|*ColorModel RGB\"\n"
        << "*YULDUICurrentValueFix: \"*MediaType Photo|*ColorModel *Resolution\"\n"
        << "*YULDUIConstraint: \"*MediaType Photo*ColorModel Gray|*Resolution 300dpi\"\n"
        << "*YULDConditionValue YULD_C" << i << "," << i << ": \"*MediaType Photo|Rear\n|Auto\"\n"
        << "*YULDAvailableWidth: \"" << 252 + i << " 612\"\n"
        << "*YULDLFPCutAvailableWidth: \"" << 288 + i << " 1224\"\n"
        << "*YULDDynamicLocalize ColorModel,C" << i << ": \"*MediaType Photo|@@PhotoGray" << i
        << "\n|Mono\"\n"
        << "*YULDHelpTag ColorModel,H" << i << "/@@Help" << i << ": \"\"\n"
        << "*YULDLocalizedString S" << i << "/@@PhotoGray" << i << ": \"Photo <3042> " << i
        << "\"\n"
        << "*de.YULDLocalizedString S" << i << "/@@PhotoGray" << i << ": \"Foto " << i << "\"\n"
        << "*YULDExtendItemInfo YULD_PSrc,R" << i
        << ": \"*MediaType Photo|@@RearPhoto|*Resolution 600dpi|*YULDP" << i
        << "\n|||*Resolution 300dpi|\"\n"
        << "*YULDHierarchizedMenuInfo YULD_M" << i << ",0/@@Menu" << i << ": \"*YULD_M" << i
        << " A*YULD_M" << i << " B\"\n"
        << "*cupsICCProfile P" << i << "../Profile " << i << ": \"/usr/share/color/icc/p" << i
        << ".icc\"\n";
  }
  return out.str();
}
