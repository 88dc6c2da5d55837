// The keyboard-shortcut dialog's open state, F1, and the editor its formatting entries reach.
import { bind } from "../../frame/shortcuts/page";

class ShortcutsHelp {
  open = $state(false);
}

export const shortcutsHelp = new ShortcutsHelp();

let lastEditor: HTMLElement | null = null;

/** The note editor that has focus or had it last, while it is still on the page. */
export function lastNoteEditor(): HTMLElement | null {
  return lastEditor?.isConnected ? lastEditor : null;
}

export function openShortcutsHelp(): void {
  // The full guide replaces any formatting guide that is open.
  window.dispatchEvent(new Event("zelno-close-format-guide"));
  shortcutsHelp.open = true;
}

export function closeShortcutsHelp(): void {
  shortcutsHelp.open = false;
}

/** Binds F1 to the dialog (in text fields too) and follows which note editor had focus last. */
export function installShortcutsHelp(): () => void {
  const follow = (event: FocusEvent) => {
    const editor = event.target instanceof Element ? event.target.closest<HTMLElement>(".inline-editor") : null;
    if (editor) lastEditor = editor;
  };
  document.addEventListener("focusin", follow, true);
  const unbind = bind(
    "f1",
    () => {
      if (!shortcutsHelp.open) openShortcutsHelp();
    },
    { allowInInput: true },
  );
  return () => {
    unbind();
    document.removeEventListener("focusin", follow, true);
    lastEditor = null;
  };
}
