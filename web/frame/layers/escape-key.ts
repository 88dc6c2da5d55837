// The one place that decides what an Escape press does, in this order: a live drag snaps back;
// a focused field that claims the key keeps it; the top overlay closes; else the page's own
// bindings get it. Whoever takes the key stops it, so one press never does two things.
import { layers, type LayerStack } from "./layer-stack";

type Claim = (event: KeyboardEvent) => boolean;

/** What the decision reads of a key press. */
export type EscapePress = Pick<KeyboardEvent, "key" | "isComposing" | "target" | "defaultPrevented">;

const claims = new WeakMap<object, Claim>();
let liveDrag: (() => void) | null = null;

/** A text field that may want Escape for itself (to clear a query, end an edit): its handler says so. */
export function claimEscape(element: object, handler: Claim): () => void {
  claims.set(element, handler);
  return () => {
    if (claims.get(element) === handler) claims.delete(element);
  };
}

/**
 * A drag in progress (the engine's, or a screen's own) says how to snap it back; the function
 * returned ends that claim.
 */
export function setLiveDrag(cancel: () => void): () => void {
  liveDrag = cancel;
  return () => {
    if (liveDrag === cancel) liveDrag = null;
  };
}

/** Decides one keydown; true when Escape was taken. */
export function decideEscape(event: EscapePress, stack: LayerStack = layers): boolean {
  if (event.key !== "Escape" || event.defaultPrevented) return false;
  if (liveDrag) {
    const cancel = liveDrag;
    liveDrag = null;
    cancel();
    return true;
  }
  if (event.isComposing) return true;
  const claim = event.target ? claims.get(event.target) : undefined;
  if (claim && claim(event as KeyboardEvent)) return true;
  return stack.closeTop();
}

/** Adds the capture-phase listener that runs before every other key handler of the page. */
export function installEscape(target: Pick<Window, "addEventListener" | "removeEventListener"> = window): () => void {
  const listener = (event: Event) => {
    const key = event as KeyboardEvent;
    if (!decideEscape(key)) return;
    // A composition keeps its own default: the input method ends it.
    if (!key.isComposing) key.preventDefault();
    key.stopImmediatePropagation();
  };
  target.addEventListener("keydown", listener, true);
  return () => target.removeEventListener("keydown", listener, true);
}
