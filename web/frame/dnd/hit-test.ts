// The drop area under the pointer, looking through the engine's own layers (ghost, line).
import { closestArea } from "./drop-area";

const LAYER = "[data-drag-layer]";

function underPointer(x: number, y: number): Element | null {
  const top = document.elementFromPoint(x, y);
  if (!top?.closest(LAYER)) return top;
  // The layers do not take the pointer; should one still be hit, look beneath it.
  return document.elementsFromPoint(x, y).find((element) => !element.closest(LAYER)) ?? null;
}

export function areaAt(x: number, y: number): HTMLElement | null {
  return closestArea(underPointer(x, y));
}
