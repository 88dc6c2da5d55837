// Screens' say at the start of a press: refuse the drag, attach data, or turn it into a resize.
import type { DragStartHook, DraggableSpec, ResizeHandler } from "./types";

const hooks: DragStartHook[] = [];

/** Adds a hook called at every press on a draggable; the function returned removes it. */
export function onDragStart(hook: DragStartHook): () => void {
  hooks.push(hook);
  return () => {
    const at = hooks.indexOf(hook);
    if (at >= 0) hooks.splice(at, 1);
  };
}

export interface DragStart {
  meta: unknown;
  resize: ResizeHandler | null;
}

/** Runs the hooks in the order added: null when one refuses; else the first meta and resize handler given. */
export function runDragStartHooks(element: HTMLElement, event: PointerEvent, spec: DraggableSpec): DragStart | null {
  const start: DragStart = { meta: undefined, resize: null };
  for (const hook of [...hooks]) {
    const answer = hook(element, event, spec);
    if (answer === false) return null;
    if (!answer) continue;
    if (start.meta === undefined && answer.meta !== undefined) start.meta = answer.meta;
    if (!start.resize && answer.resize) start.resize = answer.resize;
  }
  return start;
}
