// Each page's code is fetched once; every later visit reuses it.
import type { Component } from "svelte";
import type { Loader } from "../registry/ui-registry";

const loads = new Map<string, Promise<Component>>();

export function loadPage(key: string, loader: Loader): Promise<Component> {
  let load = loads.get(key);
  if (!load) {
    load = loader().then((module) => (module as { default: Component }).default);
    // A failed fetch may succeed on the next visit.
    load.catch(() => loads.delete(key));
    loads.set(key, load);
  }
  return load;
}
