/* A print dialog's conversation with the data manager, printed for a person to read.
 *
 * The dialog loads libYULDDataManager.so at run time, as the driver's components do, and
 * finds its functions by name. It opens the queue's PPD record with libcups (the dialog
 * shows the PPD's groups), starts the conversation on that record, lists every option by
 * group with its caption in the user's language, its current value and its enabled
 * choices, changes one value, lists the options that followed the change and their ranges,
 * and ends the conversation.
 *
 * Usage: print_dialog_demo QUEUE [OPTION CHOICE]   (default change: YULD_PageSize to YULD_7_9)
 * Exit status: 0 done; 1 a failure, or a choice that the option refused; 2 bad arguments or
 * an option that the printer does not have. */
#include <YULDDataManager/YULDDataManager.h>
#include <ctype.h>
#include <cups/cups.h>
#include <cups/ppd.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#ifndef YULD_SHARED_LIBRARY
#define YULD_SHARED_LIBRARY "libYULDDataManager.so.1"
#endif

/* The library's functions, found by name. */
static struct {
  void* handle;
  int32_t (*send)(uint32_t, void*, void*);
  YDMObjectRef (*stringCreate)(const char*);
  const char* (*stringGetUTF8)(YDMObjectRef);
  void (*release)(YDMObjectRef);
  YDMType (*getType)(YDMObjectRef);
  size_t (*arrayGetCount)(YDMObjectRef);
  YDMObjectRef (*arrayGetValueAtIndex)(YDMObjectRef, size_t);
  size_t (*dictionaryGetCount)(YDMObjectRef);
  void (*dictionaryGetKeysAndValues)(YDMObjectRef, YDMObjectRef*, YDMObjectRef*);
  YDMObjectRef (*dictionaryGetValue)(YDMObjectRef, YDMObjectRef);
} lib;

static void* symbol(const char* name) {
  void* found = dlsym(lib.handle, name);
  if (found == NULL) fprintf(stderr, "demo: no %s in the library\n", name);
  return found;
}

static int loadLibrary(const char* path) {
  lib.handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (lib.handle == NULL) {
    fprintf(stderr, "demo: %s\n", dlerror());
    return 0;
  }
  *(void**)&lib.send = symbol("SendMessageToCoreDataManagerT");
  *(void**)&lib.stringCreate = symbol("YDMStringCreate");
  *(void**)&lib.stringGetUTF8 = symbol("YDMStringGetUTF8");
  *(void**)&lib.release = symbol("YDMRelease");
  *(void**)&lib.getType = symbol("YDMGetType");
  *(void**)&lib.arrayGetCount = symbol("YDMArrayGetCount");
  *(void**)&lib.arrayGetValueAtIndex = symbol("YDMArrayGetValueAtIndex");
  *(void**)&lib.dictionaryGetCount = symbol("YDMDictionaryGetCount");
  *(void**)&lib.dictionaryGetValue = symbol("YDMDictionaryGetValue");
  *(void**)&lib.dictionaryGetKeysAndValues = symbol("YDMDictionaryGetKeysAndValues");
  return lib.send && lib.stringCreate && lib.stringGetUTF8 && lib.release && lib.getType &&
         lib.arrayGetCount && lib.arrayGetValueAtIndex && lib.dictionaryGetCount &&
         lib.dictionaryGetValue && lib.dictionaryGetKeysAndValues;
}

/* The conversation's handle, copied into every block after the start. */
static void* conversation;

#define NEW_BLOCK(type, name)              \
  type name;                               \
  memset(&name, 0, sizeof name);           \
  name.header.structureSize = sizeof name; \
  name.header.systemHandle = conversation

static int32_t sendMessage(const char* what, uint32_t message, void* block) {
  int32_t status = lib.send(message, block, NULL);
  if (status != 0) fprintf(stderr, "demo: message %u (%s) answered %d\n", message, what, status);
  return status;
}

/* A result's text, or a stand-in for none. */
static const char* textOf(YDMObjectRef string, const char* none) {
  const char* text = string != NULL ? lib.stringGetUTF8(string) : NULL;
  return text != NULL ? text : none;
}

/* ---- one message each ---- */

/* 3200: every current value, keyed by exported keyword. The caller gives the dictionary
 * back with releasePrintingData. */
static YDMObjectRef printingData(YDMGetPrintingDataBlock* block) {
  memset(block, 0, sizeof *block);
  block->header.structureSize = sizeof *block;
  block->header.systemHandle = conversation;
  if (sendMessage("every value", kYDMMessageGetPrintingData, block) != 0) return NULL;
  return block->printingData;
}
static void releasePrintingData(YDMGetPrintingDataBlock* block) {
  if (block->header.resultFlag) lib.send(kYDMMessageGetPrintingData | kReleaseDataBit, block, NULL);
}

/* The paper keywords travel in their exported form. */
static void exportedKeyword(const char* keyword, char* out, size_t size) {
  if (strcmp(keyword, "PageSize") == 0 || strcmp(keyword, "PageRegion") == 0) {
    snprintf(out, size, "YULD_%s", keyword);
  } else {
    snprintf(out, size, "%s", keyword);
  }
}

static int inPPDGroup(ppd_file_t* ppd, const char* exported) {
  for (int g = 0; g < ppd->num_groups; ++g) {
    for (int o = 0; o < ppd->groups[g].num_options; ++o) {
      char keyword[PPD_MAX_NAME + 8];
      exportedKeyword(ppd->groups[g].options[o].keyword, keyword, sizeof keyword);
      if (strcmp(keyword, exported) == 0) return 1;
    }
  }
  return 0;
}

/* An option that only follows another: the page region always takes the page size. The
 * dialog shows it with its value, without choices of its own. */
static const char* leaderOf(const char* keyword) {
  return strcmp(keyword, "YULD_PageRegion") == 0 ? "YULD_PageSize" : NULL;
}

static int compareKeys(const void* a, const void* b) {
  return strcmp(textOf(*(const YDMObjectRef*)a, ""), textOf(*(const YDMObjectRef*)b, ""));
}

/* The options the dialog shows, sorted: those of the PPD's groups and those of the machine
 * plug-in ("YULD_" keywords that no group holds); the value store's other entries are the
 * engine's own. An array the caller frees; the strings stay the dictionary's. */
static YDMObjectRef* shownOptions(ppd_file_t* ppd, YDMObjectRef values, size_t* count) {
  size_t total = lib.dictionaryGetCount(values);
  YDMObjectRef* keys = calloc(total ? total : 1, sizeof *keys);
  *count = 0;
  if (keys == NULL) return NULL;
  lib.dictionaryGetKeysAndValues(values, keys, NULL);
  for (size_t i = 0; i < total; ++i) {
    const char* keyword = textOf(keys[i], "");
    if (inPPDGroup(ppd, keyword) || strncmp(keyword, "YULD_", 5) == 0) keys[(*count)++] = keys[i];
  }
  qsort(keys, *count, sizeof *keys, compareKeys);
  return keys;
}

static int isShown(YDMObjectRef* shown, size_t count, const char* keyword) {
  for (size_t i = 0; i < count; ++i) {
    if (strcmp(textOf(shown[i], ""), keyword) == 0) return 1;
  }
  return 0;
}

/* 3600: the caption of an option (choice NULL) or of one of its choices, in the user's
 * language; copied into `out`. */
static void caption(const char* keyword, const char* choice, char* out, size_t size) {
  NEW_BLOCK(YDMGetLocalizeInfoBlock, block);
  block.keyword = lib.stringCreate(keyword);
  block.choice = choice != NULL ? lib.stringCreate(choice) : NULL;
  snprintf(out, size, "%s", choice != NULL ? choice : keyword);
  if (lib.send(kYDMMessageGetLocalizeInfo, &block, NULL) == 0 && block.header.resultFlag) {
    if (block.controlCaption != NULL) snprintf(out, size, "%s", textOf(block.controlCaption, out));
    lib.send(kYDMMessageGetLocalizeInfo | kReleaseDataBit, &block, NULL);
  }
  lib.release(block.keyword);
  lib.release(block.choice);
}

/* 3201: an option's current value; copied into `out`. */
static void currentValue(const char* keyword, char* out, size_t size) {
  NEW_BLOCK(YDMGetDataBlock, block);
  block.keyword = lib.stringCreate(keyword);
  snprintf(out, size, "(none)");
  if (sendMessage("value", kYDMMessageGetData, &block) == 0) {
    snprintf(out, size, "%s", textOf(block.value, "(none)"));
    lib.send(kYDMMessageGetData | kReleaseDataBit, &block, NULL);
  }
  lib.release(block.keyword);
}

/* 3500: the enabled choices, each with its caption, after a label. */
static void printEnabledChoices(FILE* out, const char* label, const char* keyword) {
  NEW_BLOCK(YDMGetDataRangeBlock, block);
  block.keyword = lib.stringCreate(keyword);
  int indent = fprintf(out, "      %s:", label);
  if (lib.send(kYDMMessageGetDataRange, &block, NULL) != 0) {
    fprintf(out, " (no range)\n");
  } else {
    size_t count = block.dataRange != NULL ? lib.arrayGetCount(block.dataRange) : 0;
    int column = indent;
    if (count == 0) fprintf(out, " (none)");
    for (size_t i = 0; i < count; ++i) {
      const char* choice = textOf(lib.arrayGetValueAtIndex(block.dataRange, i), "?");
      char text[256], item[600];
      caption(keyword, choice, text, sizeof text);
      int length =
          strcmp(text, choice) != 0
              ? snprintf(item, sizeof item, " %s (%s)%s", choice, text, i + 1 < count ? "," : "")
              : snprintf(item, sizeof item, " %s%s", choice, i + 1 < count ? "," : "");
      if (column + length > 92) column = fprintf(out, "\n%*s", indent, "") - 1;
      column += fprintf(out, "%s", item);
    }
    fprintf(out, "\n");
    lib.send(kYDMMessageGetDataRange | kReleaseDataBit, &block, NULL);
  }
  lib.release(block.keyword);
}

/* 3501: whether the option has the choice at all, enabled now or not. */
static int isAvailableChoice(const char* keyword, const char* choice) {
  NEW_BLOCK(YDMGetAllDataRangeBlock, block);
  block.keyword = lib.stringCreate(keyword);
  int found = 0;
  if (lib.send(kYDMMessageGetAllDataRange, &block, NULL) == 0) {
    size_t count = block.allDataRange != NULL ? lib.arrayGetCount(block.allDataRange) : 0;
    for (size_t i = 0; i < count && !found; ++i) {
      found = strcmp(textOf(lib.arrayGetValueAtIndex(block.allDataRange, i), ""), choice) == 0;
    }
    lib.send(kYDMMessageGetAllDataRange | kReleaseDataBit, &block, NULL);
  }
  lib.release(block.keyword);
  return found;
}

/* previous: the value before the change, or NULL. */
static void printOption(const char* keyword, const char* previous) {
  char title[256], value[256], valueTitle[256];
  const char* leader = leaderOf(keyword);
  caption(keyword, NULL, title, sizeof title);
  currentValue(keyword, value, sizeof value);
  caption(keyword, value, valueTitle, sizeof valueTitle);
  printf("    %s  [%s]%s%s\n      value: ", title, keyword, leader ? " follows " : "",
         leader ? leader : "");
  if (previous != NULL) printf("%s -> ", previous);
  printf("%s", value);
  if (strcmp(valueTitle, value) != 0) printf(" (%s)", valueTitle);
  printf("\n");
  if (leader == NULL) printEnabledChoices(stdout, "enabled", keyword);
}

/* 3401: one value set. */
static int32_t setValue(const char* keyword, const char* choice) {
  NEW_BLOCK(YDMSetDataBlock, block);
  block.keyword = lib.stringCreate(keyword);
  block.value = lib.stringCreate(choice);
  int32_t status = sendMessage("set value", kYDMMessageSetData, &block);
  lib.release(block.keyword);
  lib.release(block.value);
  return status;
}

/* 3402: the options that the last set changed: the option that was set, printed first, and
 * those that followed it, in option order. Each is printed with its value before the change
 * (from the values read before it) and its value and range now. The library drops a choice
 * that the option's range refuses and still answers 0: a set that changed nothing and left
 * another value (`now`) is answered as dropped, with nothing printed. */
static int32_t printChangedOptions(const char* option, const char* choice, const char* now,
                                   YDMObjectRef before, int* dropped) {
  NEW_BLOCK(YDMGetChangedOptionsBlock, block);
  int32_t status = sendMessage("changed options", kYDMMessageGetChangedOptions, &block);
  if (status != 0) return status;
  size_t count = block.changedOptions != NULL ? lib.arrayGetCount(block.changedOptions) : 0;
  *dropped = count == 0 && strcmp(now, choice) != 0;
  YDMObjectRef set = NULL;
  for (size_t i = 0; i < count && set == NULL; ++i) {
    YDMObjectRef keyword = lib.arrayGetValueAtIndex(block.changedOptions, i);
    if (strcmp(textOf(keyword, ""), option) == 0) set = keyword;
  }
  const char* colon = count > 0 ? ":" : "";
  if (set != NULL) {
    printf("  set 1, %zu followed%s\n", count - 1, colon);
    printOption(option, textOf(lib.dictionaryGetValue(before, set), "(none)"));
  } else if (!*dropped) {
    printf("  %s stays %s; %zu followed%s\n", option, now, count, colon);
  }
  for (size_t i = 0; i < count; ++i) {
    YDMObjectRef keyword = lib.arrayGetValueAtIndex(block.changedOptions, i);
    if (keyword == set) continue;
    printOption(textOf(keyword, "?"), textOf(lib.dictionaryGetValue(before, keyword), "(none)"));
  }
  lib.send(kYDMMessageGetChangedOptions | kReleaseDataBit, &block, NULL);
  return 0;
}

/* ---- refusals ---- */

/* The edit distance of two keywords, case ignored; keywords longer than a PPD's count as
 * far from everything. */
static size_t editDistance(const char* a, const char* b) {
  size_t row[PPD_MAX_NAME + 8], lengthA = strlen(a), lengthB = strlen(b);
  if (lengthA >= PPD_MAX_NAME + 8 || lengthB >= PPD_MAX_NAME + 8) return (size_t)-1;
  for (size_t j = 0; j <= lengthB; ++j) row[j] = j;
  for (size_t i = 1; i <= lengthA; ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= lengthB; ++j) {
      size_t above = row[j];
      size_t best =
          diagonal + (tolower((unsigned char)a[i - 1]) != tolower((unsigned char)b[j - 1]));
      if (above + 1 < best) best = above + 1;
      if (row[j - 1] + 1 < best) best = row[j - 1] + 1;
      row[j] = best;
      diagonal = above;
    }
  }
  return row[lengthB];
}

/* How far a typed keyword is from an option's; the vendor prefix may be left out. */
static size_t keywordDistance(const char* typed, const char* keyword) {
  size_t whole = editDistance(typed, keyword);
  if (strncmp(keyword, "YULD_", 5) != 0) return whole;
  size_t bare = editDistance(typed, keyword + 5);
  return bare < whole ? bare : whole;
}

/* An option that the dialog does not show: its exported form when the user gave the PPD's
 * own keyword, else the closest options. */
static void refuseOption(const char* option, YDMObjectRef* shown, size_t count) {
  char exported[PPD_MAX_NAME + 8];
  exportedKeyword(option, exported, sizeof exported);
  fflush(stdout);
  if (strcmp(exported, option) != 0 && isShown(shown, count, exported)) {
    fprintf(stderr, "demo: %s is the PPD's keyword; the library's messages name it %s\n", option,
            exported);
    return;
  }
  size_t best = (size_t)-1;
  for (size_t i = 0; i < count; ++i) {
    size_t distance = keywordDistance(option, textOf(shown[i], ""));
    if (distance < best) best = distance;
  }
  fprintf(stderr, "demo: the printer has no option %s; the closest:", option);
  for (size_t i = 0, named = 0; i < count && named < 5; ++i) {
    const char* keyword = textOf(shown[i], "");
    if (keywordDistance(option, keyword) == best) {
      fprintf(stderr, "%s %s", named++ ? "," : "", keyword);
    }
  }
  fprintf(stderr, "\n      (without OPTION CHOICE the demo lists every option)\n");
}

/* A choice that the option did not take, with the choices enabled now. An option that
 * follows another took that one's value back: it has no choices of its own to offer. */
static void refuseChoice(const char* option, const char* choice) {
  char title[256];
  caption(option, NULL, title, sizeof title);
  const char* leader = leaderOf(option);
  if (leader != NULL) {
    char value[256];
    currentValue(option, value, sizeof value);
    fflush(stdout);
    fprintf(stderr, "demo: %s [%s] follows %s: it takes that option's value (%s); set %s instead\n",
            title, option, leader, value, leader);
    return;
  }
  int available = isAvailableChoice(option, choice);
  fflush(stdout);
  if (available) {
    fprintf(stderr, "demo: %s [%s] refused %s: it is not enabled now\n", title, option, choice);
  } else {
    fprintf(stderr, "demo: %s [%s] has no choice %s\n", title, option, choice);
  }
  printEnabledChoices(stderr, "enabled now", option);
}

/* ---- the dialog ---- */

/* The PPD's options in their groups, as the dialog shows them; then those of the machine
 * plug-in. */
static void printOptionsByGroup(ppd_file_t* ppd, YDMObjectRef* shown, size_t count) {
  printf("\n%zu options\n", count);
  for (int g = 0; g < ppd->num_groups; ++g) {
    ppd_group_t* group = &ppd->groups[g];
    printf("\n  Group %s (%s)\n", group->text, group->name);
    for (int o = 0; o < group->num_options; ++o) {
      char exported[PPD_MAX_NAME + 8];
      exportedKeyword(group->options[o].keyword, exported, sizeof exported);
      if (isShown(shown, count, exported)) printOption(exported, NULL);
    }
  }
  printf("\n  Options of the machine plug-in\n");
  for (size_t i = 0; i < count; ++i) {
    const char* keyword = textOf(shown[i], "");
    if (!inPPDGroup(ppd, keyword)) printOption(keyword, NULL);
  }
}

/* Shows the options, sets one and shows what followed; answers the exit status and tells
 * whether the dialog refused the user's change. */
static int runDialog(ppd_file_t* ppd, const char* option, const char* choice, int* refused) {
  YDMGetPrintingDataBlock beforeBlock;
  YDMObjectRef before = printingData(&beforeBlock);
  if (before == NULL) return 1;
  size_t count = 0;
  YDMObjectRef* shown = shownOptions(ppd, before, &count);
  int status = shown == NULL ? 1 : 0;
  if (shown != NULL && !isShown(shown, count, option)) {
    refuseOption(option, shown, count);
    *refused = 1;
    status = 2;
  } else if (shown != NULL) {
    printOptionsByGroup(ppd, shown, count);
    char title[256], choiceTitle[256], now[256];
    caption(option, NULL, title, sizeof title);
    caption(option, choice, choiceTitle, sizeof choiceTitle);
    printf("\nThe user sets %s [%s] to %s (%s)\n", title, option, choice, choiceTitle);
    int dropped = 0;
    if (setValue(option, choice) != 0) {
      status = 1;
    } else {
      currentValue(option, now, sizeof now);
      if (printChangedOptions(option, choice, now, before, &dropped) != 0) status = 1;
    }
    if (dropped) {
      refuseChoice(option, choice);
      *refused = 1;
      status = 1;
    }
  }
  free(shown);
  releasePrintingData(&beforeBlock);
  return status;
}

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    fprintf(stderr, "usage: %s QUEUE [OPTION CHOICE]\n", argv[0]);
    return 2;
  }
  const char* queue = argv[1];
  /* A1 on the borderless roll: the paper source, size and media follow. */
  const char* option = argc == 4 ? argv[2] : "YULD_PageSize";
  const char* choice = argc == 4 ? argv[3] : "YULD_7_9";
  const char* libraryPath = getenv("YULD_DEMO_LIBRARY");
  if (!loadLibrary(libraryPath != NULL ? libraryPath : YULD_SHARED_LIBRARY)) return 1;

  /* The dialog's own record of the queue's PPD. */
  const char* ppdPath = cupsGetPPD(queue);
  ppd_file_t* ppd = ppdPath != NULL ? ppdOpenFile(ppdPath) : NULL;
  if (ppd == NULL) {
    fprintf(stderr, "demo: no PPD for queue %s: %s\n", queue, cupsLastErrorString());
    if (ppdPath != NULL) unlink(ppdPath);
    return 1;
  }
  ppdMarkDefaults(ppd);

  printf("Print dialog on queue %s (%s)\n", queue, ppd->nickname ? ppd->nickname : "?");
  NEW_BLOCK(YDMPDEInitializeBlock, start);
  start.printerID = lib.stringCreate(queue);
  start.ppdFile = ppd;
  int status = sendMessage("print dialog start", kYDMMessagePDEInitialize, &start) != 0;
  lib.release(start.printerID);
  conversation = start.header.systemHandle;
  int refused = 0;
  if (status == 0) status = runDialog(ppd, option, choice, &refused);

  if (conversation != NULL) {
    NEW_BLOCK(YDMTerminateBlock, end);
    if (sendMessage("end", kYDMMessageTerminate, &end) != 0) status = 1;
    printf("\nConversation ended%s\n",
           status == 0 ? "" : (refused ? " after a refusal" : " after a failure"));
  }
  ppdClose(ppd);
  unlink(ppdPath);
  return status;
}
