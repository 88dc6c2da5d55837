// The page's drag-start hook, as a plan screen would have one: a press on a block's bottom grip
// resizes the block instead of moving it, and a press on its link never drags.
import { onDragStart } from "../../../../web/frame/dnd/drag-hooks";
import { page } from "./page-state.svelte";

export function registerPageHooks(): void {
  onDragStart((_element, event, spec) => {
    if (!spec.block) return;
    const at = event.target instanceof Element ? event.target : null;
    if (at?.closest("a")) return false;
    if (!at?.closest("[data-resize-grip]")) return;
    const from = event.clientY;
    const start = page.blockHeight;
    return {
      meta: { grip: "end" },
      resize: {
        move: (_x, y) => void (page.blockHeight = Math.max(36, start + y - from)),
        drop: () => void page.resizes.push(page.blockHeight),
        cancel: () => void (page.blockHeight = start),
      },
    };
  });
}
