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
