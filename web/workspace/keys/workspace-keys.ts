// The workspace's keys, taken on the document before anything under focus sees them.
import { closeShortcutsHelp, openShortcutsHelp, shortcutsHelp } from "../../editor/shortcuts/shortcuts-help.svelte";
import { applePlatform } from "../../frame/shortcuts/combo";
import { isEditable } from "../../frame/shortcuts/engine";
import { bind } from "../../frame/shortcuts/page";
import {
  shortcutIdOfPress,
  shortcutVerdict,
  workspaceShortcut,
  type ShortcutContext,
  type WorkspaceOverlay,
  type WorkspaceShortcutId,
} from "../shortcuts";
import { cycleRegion, focusPane } from "./regions";

/** Marks an element that undoes and redoes by itself (a drawing): the vault's undo keeps out. */
export const OWN_HISTORY_ATTRIBUTE = "data-own-history";

const BODY_EDITOR = ".inline-editor, [data-editor]";
const EDITOR_PARTS = ".format-tools";
const OWN_HISTORY = `${BODY_EDITOR}, ${EDITOR_PARTS}, [${OWN_HISTORY_ATTRIBUTE}]`;

/** Returning false means the action does not apply now, and the key goes on to the page. */
export type WorkspaceAction = () => boolean | void;

export interface WorkspaceKeysOptions {
  /** A key without an action goes through; these replace the built-in help, region and pane keys. */
  actions: Partial<Record<WorkspaceShortcutId, WorkspaceAction>>;
  /** The app area is inert (locked, behind a prompt): every key is left alone. */
  inert?: () => boolean;
  overlays: () => Iterable<WorkspaceOverlay>;
  /** Whether the focused element is inside a note pane. */
  inPane?: (target: Element) => boolean;
  /** Closes the palette on Escape; true when one was open. */
  closePalette?: () => boolean;
  /** Leaves the settings page on Escape when nothing else is open; true when it did. */
  leaveSettings?: () => boolean;
  document?: Document;
  apple?: boolean;
}

const inPaneByDefault = (target: Element) => target.closest("[data-tab-pane]") !== null;

function builtIn(doc: Document): Partial<Record<WorkspaceShortcutId, WorkspaceAction>> {
  return {
    help: () => openShortcutsHelp(),
    "region-next": () => cycleRegion(doc, 1),
    "region-previous": () => cycleRegion(doc, -1),
    "pane-1": () => focusPane(doc, 1),
    "pane-2": () => focusPane(doc, 2),
    "pane-3": () => focusPane(doc, 3),
  };
}

function contextOf(event: KeyboardEvent, options: WorkspaceKeysOptions): ShortcutContext {
  // The path reaches into the editor's shadow root, which the target alone hides.
  const path = event.composedPath().filter((node): node is Element => node instanceof Element);
  const inside = (selector: string) => path.some((el) => el.matches(selector));
  const target = event.target instanceof Element ? event.target : null;
  return {
    overlays: options.overlays(),
    editable: isEditable(event.target),
    bodyEditor: inside(BODY_EDITOR) && !inside(EDITOR_PARTS),
    ownHistory: inside(OWN_HISTORY),
    inPane: target !== null && (options.inPane ?? inPaneByDefault)(target),
  };
}

/** Adds the capture-phase key listener and the Escape binding; the function returned takes both away. */
export function installWorkspaceKeys(options: WorkspaceKeysOptions): () => void {
  const doc = options.document ?? document;
  const apple = options.apple ?? applePlatform();
  const actions = { ...builtIn(doc), ...options.actions };

  const onKey = (event: KeyboardEvent) => {
    if (event.defaultPrevented || options.inert?.()) return;
    const id = shortcutIdOfPress(event, apple);
    const action = id && actions[id];
    if (!id || !action) return;
    const verdict = shortcutVerdict(workspaceShortcut(id), contextOf(event, options));
    if (verdict === "pass" || (verdict === "run" && action() === false)) return;
    event.preventDefault();
    event.stopPropagation();
  };

  const unbindEscape = bind("escape", () => {
    if (options.closePalette?.()) return true;
    if (shortcutsHelp.open) {
      closeShortcutsHelp();
      return true;
    }
    const anyOpen = !options.overlays()[Symbol.iterator]().next().done;
    return !anyOpen && (options.leaveSettings?.() ?? false);
  });

  doc.addEventListener("keydown", onKey, true);
  return () => {
    doc.removeEventListener("keydown", onKey, true);
    unbindEscape();
  };
}
