// The tab bar's height, which the workspace passes on as --zelno-workspace-tab-height so the
// window's title bar floats its controls over the tab row.
export const TAB_BAR_HEIGHT = 36;
