// A reload drops every draft not yet stored, so the page keeps the reload keys to itself.
import type { KeyPress } from "./combo";

/** F5 and Ctrl+F5, and Ctrl/⌘+R with or without Shift. */
export function isReloadKey(event: KeyPress): boolean {
  if (event.key === "F5") return true;
  const mod = event.ctrlKey || event.metaKey;
  return mod && !event.altKey && (event.code === "KeyR" || event.key.toLowerCase() === "r");
}

/** Stops the reload keys' default on this window; shortcuts bound to them still run. */
export function blockReloadKeys(target: Pick<Window, "addEventListener" | "removeEventListener"> = window): () => void {
  const onKey = (event: KeyboardEvent) => {
    if (isReloadKey(event)) event.preventDefault();
  };
  target.addEventListener("keydown", onKey, { capture: true });
  return () => target.removeEventListener("keydown", onKey, { capture: true });
}
