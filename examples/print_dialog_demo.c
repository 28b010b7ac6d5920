/* A print dialog's conversation with the data manager, printed for a person to read.
 *
 * The dialog loads libYULDDataManager.so at run time, as the driver's components do, and
 * finds its functions by name. It opens the queue's PPD record with libcups (the dialog
 * shows the PPD's groups), starts the conversation on that record, lists every option by
 * group with its caption in the user's language, its current value and its enabled
 * choices, changes one value, lists the options that the change changed and their ranges,
 * and ends the conversation.
 *
 * Usage: print_dialog_demo QUEUE [OPTION CHOICE]   (default change: YULD_PageSize to YULD_7_9) */
#include <YULDDataManager/YULDDataManager.h>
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

static int hasOption(YDMObjectRef values, const char* keyword) {
  YDMObjectRef key = lib.stringCreate(keyword);
  int found = lib.dictionaryGetValue(values, key) != NULL;
  lib.release(key);
  return found;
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

/* 3500: the enabled choices, each with its caption, on one line. */
static void printEnabledChoices(const char* keyword) {
  NEW_BLOCK(YDMGetDataRangeBlock, block);
  block.keyword = lib.stringCreate(keyword);
  if (lib.send(kYDMMessageGetDataRange, &block, NULL) != 0) {
    printf("      enabled: (no range)\n");
  } else {
    size_t count = block.dataRange != NULL ? lib.arrayGetCount(block.dataRange) : 0;
    int column = printf("      enabled:");
    if (count == 0) printf(" (any value)");
    for (size_t i = 0; i < count; ++i) {
      const char* choice = textOf(lib.arrayGetValueAtIndex(block.dataRange, i), "?");
      char text[256], item[600];
      caption(keyword, choice, text, sizeof text);
      int length =
          strcmp(text, choice) != 0
              ? snprintf(item, sizeof item, " %s (%s)%s", choice, text, i + 1 < count ? "," : "")
              : snprintf(item, sizeof item, " %s%s", choice, i + 1 < count ? "," : "");
      if (column + length > 92) column = printf("\n              ") - 1;
      column += printf("%s", item);
    }
    printf("\n");
    lib.send(kYDMMessageGetDataRange | kReleaseDataBit, &block, NULL);
  }
  lib.release(block.keyword);
}

/* previous: the value before the change, or NULL. */
static void printOption(const char* keyword, const char* previous) {
  char title[256], value[256], valueTitle[256];
  caption(keyword, NULL, title, sizeof title);
  currentValue(keyword, value, sizeof value);
  caption(keyword, value, valueTitle, sizeof valueTitle);
  printf("    %s  [%s]\n      value: ", title, keyword);
  if (previous != NULL) printf("%s -> ", previous);
  printf("%s", value);
  if (strcmp(valueTitle, value) != 0) printf(" (%s)", valueTitle);
  printf("\n");
  printEnabledChoices(keyword);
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

/* The keys of a dictionary, in an array the caller frees (the strings stay the
 * dictionary's). */
static YDMObjectRef* keysOf(YDMObjectRef dictionary, size_t* count) {
  *count = lib.dictionaryGetCount(dictionary);
  YDMObjectRef* keys = calloc(*count ? *count : 1, sizeof *keys);
  if (keys != NULL) lib.dictionaryGetKeysAndValues(dictionary, keys, NULL);
  return keys;
}

static int compareKeys(const void* a, const void* b) {
  return strcmp(textOf(*(const YDMObjectRef*)a, ""), textOf(*(const YDMObjectRef*)b, ""));
}

/* 3402: the options that the last set changed, in option order, each printed with its
 * value before the change (from the values read before it) and its value and range now. */
static int32_t printChangedOptions(YDMObjectRef before) {
  NEW_BLOCK(YDMGetChangedOptionsBlock, block);
  int32_t status = sendMessage("changed options", kYDMMessageGetChangedOptions, &block);
  if (status != 0) return status;
  size_t count = block.changedOptions != NULL ? lib.arrayGetCount(block.changedOptions) : 0;
  if (count == 0) printf("  It changed no option.\n");
  if (count > 0) printf("  It changed %zu option%s:\n", count, count == 1 ? "" : "s");
  for (size_t i = 0; i < count; ++i) {
    YDMObjectRef keyword = lib.arrayGetValueAtIndex(block.changedOptions, i);
    printOption(textOf(keyword, "?"), textOf(lib.dictionaryGetValue(before, keyword), "(none)"));
  }
  lib.send(kYDMMessageGetChangedOptions | kReleaseDataBit, &block, NULL);
  return 0;
}

/* ---- the dialog ---- */

/* The PPD's options in their groups, as the dialog shows them; then the options of the
 * value store that no group holds (the machine plug-in's). */
static void printOptionsByGroup(ppd_file_t* ppd, YDMObjectRef values) {
  for (int g = 0; g < ppd->num_groups; ++g) {
    ppd_group_t* group = &ppd->groups[g];
    printf("\n  Group %s (%s)\n", group->text, group->name);
    for (int o = 0; o < group->num_options; ++o) {
      char exported[PPD_MAX_NAME + 8];
      exportedKeyword(group->options[o].keyword, exported, sizeof exported);
      if (hasOption(values, exported)) printOption(exported, NULL);
    }
  }
  size_t count = 0;
  YDMObjectRef* keys = keysOf(values, &count);
  if (keys == NULL) return;
  qsort(keys, count, sizeof *keys, compareKeys);
  printf("\n  Options of the machine plug-in\n");
  for (size_t i = 0; i < count; ++i) {
    const char* keyword = textOf(keys[i], "");
    if (strncmp(keyword, "YULD_", 5) == 0 && !inPPDGroup(ppd, keyword)) printOption(keyword, NULL);
  }
  free(keys);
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
  int failed = sendMessage("print dialog start", kYDMMessagePDEInitialize, &start) != 0;
  lib.release(start.printerID);
  conversation = start.header.systemHandle;

  YDMGetPrintingDataBlock beforeBlock;
  YDMObjectRef before = failed ? NULL : printingData(&beforeBlock);
  if (before != NULL) {
    printf("\n%zu entries in the value store\n", lib.dictionaryGetCount(before));
    printOptionsByGroup(ppd, before);

    char title[256], choiceTitle[256];
    caption(option, NULL, title, sizeof title);
    caption(option, choice, choiceTitle, sizeof choiceTitle);
    printf("\nThe user sets %s [%s] to %s (%s)\n", title, option, choice, choiceTitle);
    failed = setValue(option, choice) != 0 || printChangedOptions(before) != 0;
    releasePrintingData(&beforeBlock);
  } else {
    failed = 1;
  }

  if (conversation != NULL) {
    NEW_BLOCK(YDMTerminateBlock, end);
    if (sendMessage("end", kYDMMessageTerminate, &end) != 0) failed = 1;
    printf("\nConversation ended%s\n", failed ? " after a failure" : "");
  }
  ppdClose(ppd);
  unlink(ppdPath);
  return failed ? 1 : 0;
}
