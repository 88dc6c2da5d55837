// The keyboard-shortcut dialog's open state and the editor its formatting entries reach. The
// key that opens it belongs to whoever owns the window's keys.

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

/** Follows which note editor had focus last, for the dialog's formatting entries. */
export function installShortcutsHelp(): () => void {
  const follow = (event: FocusEvent) => {
    const editor = event.target instanceof Element ? event.target.closest<HTMLElement>(".inline-editor") : null;
    if (editor) lastEditor = editor;
  };
  document.addEventListener("focusin", follow, true);
  return () => {
    document.removeEventListener("focusin", follow, true);
    lastEditor = null;
  };
}
