// What screens open overlays with. Functions and types only: Node can import this.
export { claimEscape, createLayerStack, LAYER_RANKS, layers, type LayerHandle, type LayerRank, type LayerStack } from "../frame/index";
export { placeFloating, type FloatingInput, type Placement } from "./placement";
export { formatSheetAddress, parseSheetAddress, sheetKindTitle, type SheetAddress, type SheetArgs, type SheetArgsInput } from "./sheets/sheet-address";
export { closeSheet, DRAFT_DISCARDED, openSheet, setDirty, sheetOpen, type SheetProps } from "./sheets/sheet-state.svelte";
export { filterMenuItems, type MenuItem, type MenuRequest } from "./menus/menu-items";
export { closeMenu, openMenu, type MenuHandle } from "./menus/menu-state.svelte";
export { closePicker, openPicker } from "./pickers/picker-state.svelte";
export type {
  DatePickerRequest,
  FolderPickerRequest,
  PickerKind,
  PickerRequest,
  RelationPickerRequest,
  SelectPickerRequest,
} from "./pickers/picker-request";
export { searchRecords, type RecordSearch } from "./pickers/relation-search";
export { confirm, type ConfirmInput, type ConfirmRequest, type ConfirmResult } from "./confirm/confirm.svelte";
export {
  BANNER_MS,
  banners,
  dismissBanner,
  MAX_BANNERS,
  newestBanner,
  pauseBanner,
  pushBanner,
  resumeBanner,
  RESUME_FLOOR_MS,
  type BannerAction,
  type BannerItem,
  type BannerRequest,
} from "./banners/banners.svelte";
