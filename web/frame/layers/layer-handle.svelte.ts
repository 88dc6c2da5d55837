// A layer handle bound to the component that creates it: released when the component goes.
import { onDestroy } from "svelte";
import { layers, type LayerHandle } from "./layer-stack";

export function layerHandle(rank: number, onunmount?: () => void): LayerHandle {
  const handle = layers.handle(rank);
  onDestroy(() => {
    const wasOpen = handle.isOpen;
    handle.release();
    if (wasOpen) onunmount?.();
  });
  return handle;
}
