// The names of the program's icons and pictures, shared by the resource script (Ombrelis.rc)
// and the code that loads them, so the two cannot drift apart. Resource names rather than
// numbers: a resource looked up by name reads the same in the script, the code and a resource
// viewer. Plain #defines, since the resource compiler reads this file too.
#ifndef OMBRELIS_RESOURCE_IDS_H
#define OMBRELIS_RESOURCE_IDS_H

// The script names a resource with a bare word (the resource compiler would join a quoted
// name to the file name before it); the code with the same word as a string.
#ifdef RC_INVOKED
#define OMBRELIS_RESOURCE_NAME(name) name
#else
#define OMBRELIS_RESOURCE_NAME(name) #name
#endif

// Icons: the window's (32 x 32) and the notification area's (several sizes).
#define IDI_MAIN OMBRELIS_RESOURCE_NAME(MAINICON)
#define IDI_TRAY OMBRELIS_RESOURCE_NAME(TRAYICON)

// The banner.
#define IDB_BANNER_FILL OMBRELIS_RESOURCE_NAME(BANNER_FILL)
#define IDB_BANNER_LEFT OMBRELIS_RESOURCE_NAME(BANNER_LEFT)
#define IDB_BANNER_RIGHT OMBRELIS_RESOURCE_NAME(BANNER_RIGHT)
// The drive status pictures, and the strip of tab and row icons.
#define IDB_STATUS_OK OMBRELIS_RESOURCE_NAME(STATUS_OK)
#define IDB_STATUS_BAD OMBRELIS_RESOURCE_NAME(STATUS_BAD)
#define IDB_IMAGELIST OMBRELIS_RESOURCE_NAME(IMAGELIST)
// The pictures of the push buttons.
#define IDB_BTN_TEST OMBRELIS_RESOURCE_NAME(BTN_TEST)
#define IDB_BTN_CHOOSE OMBRELIS_RESOURCE_NAME(BTN_CHOOSE)
#define IDB_BTN_SAVE OMBRELIS_RESOURCE_NAME(BTN_SAVE)
#define IDB_BTN_CLEAR OMBRELIS_RESOURCE_NAME(BTN_CLEAR)
// The bottom bar: its two edge pieces and each picture button's picture and over picture.
#define IDB_BAR_IMAGE10 OMBRELIS_RESOURCE_NAME(BAR_IMAGE10)
#define IDB_BAR_IMAGE9 OMBRELIS_RESOURCE_NAME(BAR_IMAGE9)
#define IDB_BAR_HELP OMBRELIS_RESOURCE_NAME(BAR_HELPROLLOVER)
#define IDB_BAR_HELP_OVER OMBRELIS_RESOURCE_NAME(BAR_HELPROLLOVER_OVER)
#define IDB_BAR_SUPPORT OMBRELIS_RESOURCE_NAME(BAR_SUPPORTROLLOVER)
#define IDB_BAR_SUPPORT_OVER OMBRELIS_RESOURCE_NAME(BAR_SUPPORTROLLOVER_OVER)
#define IDB_BAR_UPDATE OMBRELIS_RESOURCE_NAME(BAR_UPDATEROLLOVER)
#define IDB_BAR_UPDATE_OVER OMBRELIS_RESOURCE_NAME(BAR_UPDATEROLLOVER_OVER)
#define IDB_BAR_ABOUT OMBRELIS_RESOURCE_NAME(BAR_ABOUTROLLOVER)
#define IDB_BAR_ABOUT_OVER OMBRELIS_RESOURCE_NAME(BAR_ABOUTROLLOVER_OVER)
#define IDB_BAR_WEBSITE OMBRELIS_RESOURCE_NAME(BAR_WEBSITEROLLOVER)
#define IDB_BAR_WEBSITE_OVER OMBRELIS_RESOURCE_NAME(BAR_WEBSITEROLLOVER_OVER)

#endif
