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
