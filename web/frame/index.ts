export { applePlatform, comboOfEvent, labels, normalise, type KeyPress } from "./shortcuts/combo";
export {
  createShortcutEngine,
  isEditable,
  type Binding,
  type ScopedOptions,
  type ShortcutEngine,
  type ShortcutHandler,
  type ShortcutMap,
} from "./shortcuts/engine";
export { bind, bindScoped, installShortcuts, shortcuts, type ScopedShortcuts } from "./shortcuts/page";
export { blockReloadKeys, isReloadKey } from "./shortcuts/reload-keys";
export { activeBackend, setBackend } from "./backend";
export {
  dispatch,
  dispatchMany,
  installDispatch,
  placeThatHeld,
  redo,
  setDeviceNameSource,
  setNavigator,
  undo,
  type BulkStep,
  type DispatchOptions,
  type Navigator,
} from "./dispatch";
export { dismiss, pause, resume, toast, toasts, type ToastItem, type ToastOptions } from "./toasts.svelte";
export { undoStack, UndoStack, MAX_UNDO } from "./undo-stack.svelte";
export {
  combinedTimeline,
  createFeatureRegistry,
  type Feature,
  type FeatureRegistry,
  type TimelineItem,
  type TimelineProvider,
  type TypeEntry,
} from "./registry/feature-registry";
export {
  BASE_UNIT,
  createUiRegistry,
  type ActionProvider,
  type Loader,
  type RecordAction,
  type SectionSpec,
  type SidebarEntry,
  type UiRegistry,
} from "./registry/ui-registry";
export { registerFeature, sealRegistry, statPart, timelines, typeOf, ui } from "./registry/registry";
export { ops, setOps, type OpModule } from "./registry/op-loader";
export { clearPageActions, pageActions, setPageActions } from "./registry/page-actions.svelte";
export { parseLocation, type Location, type ParseOptions, type Route, type RouteParams } from "./routes/parse-location";
export { calendarLink, CALENDAR_VIEWS, isCalendarView, type CalendarView } from "./routes/calendar-link";
export { withQuery, type QueryChanges } from "./routes/with-query";
export { findObject } from "./routes/find-object";
export { createRouter, Router, RouterState, type RouterWindow, type RouterOptions, type NavigateOptions } from "./routes/router.svelte";
export {
  bindTitlebarNavigation,
  createTitlebarNavigation,
  type BindTitlebarNavigation,
  type TitlebarNavigation,
} from "./routes/titlebar-navigation";
export { PREF_DEFAULTS, isDeviceLocal, installPrefs, getPref, setPref, updatePref, type PrefsChange } from "./prefs/pref-store.svelte";
export { createPrefsWriter, type PrefsWriter, type PrefsBackend } from "./prefs/prefs-writer";
export { PANE_LIMITS, isPaneKind, type PaneKind, type PaneLimit } from "./panes/pane-limits";
export { paneSizes, flushPanes, pendingPanes, type PaneEntry } from "./panes/pane-sizes.svelte";
export { splitterKeySize } from "./panes/splitter-keys";
export { createLayerStack, layers, LAYER_RANKS, type LayerHandle, type LayerRank, type LayerStack } from "./layers/layer-stack";
export { claimEscape, decideEscape, installEscape, setLiveDrag, type EscapePress } from "./layers/escape-key";
export { layerHandle } from "./layers/layer-handle.svelte";
export { installRouter, pageRouter } from "./routes/page-router";
export { addReloadCheck, reloadChecks, type ReloadCheck } from "./recovery/reload-checks";
export {
  CHECK_EVERY_MS,
  RELOAD_MARK,
  createReloadGuard,
  settlesAtOnce,
  wasReloadedForThis,
  type GuardEnv,
  type GuardOutcome,
  type GuardWindow,
  type ReloadGuard,
} from "./recovery/reload-guard";
export { installRecovery, writesIdle, type RecoveryOptions } from "./recovery/install-recovery.svelte";
export { listLocation } from "./dnd/list-location";
export { acceptsAll, dragWhat, dropMoveChoices, dropTarget, registerDropTarget, type DropChoice } from "./dnd/drop-targets";
export { runDrop, runDropChoice, type DropOutcome } from "./dnd/run-drop";
export { draggable } from "./dnd/draggable";
export { dropArea } from "./dnd/drop-area";
export { onDragStart } from "./dnd/drag-hooks";
export { cancelDrag } from "./dnd/drag-session";
export { drag, DragState, type DragPhase } from "./dnd/drag-state.svelte";
export { announce } from "./dnd/announce";
export type {
  DraggableSpec,
  DragStartHook,
  DragStartResult,
  DropAreaOptions,
  DropCall,
  DropContext,
  DropLocation,
  DropTarget,
  MoveChoice,
  ResizeHandler,
  RowBox,
} from "./dnd/types";
