// A lazily registered screen's code is fetched once; every later use shares it.
import type { Component } from "svelte";
import type { Loader } from "./ui-registry";

const loads = new Map<string, Promise<Component>>();

/** `key` names the registration, such as "page:notes" or "sheet:todo". */
export function loadComponent(key: string, loader: Loader): Promise<Component> {
  let load = loads.get(key);
  if (!load) {
    load = loader().then((module) => (module as { default: Component }).default);
    // A failed fetch may succeed on the next try.
    load.catch(() => loads.delete(key));
    loads.set(key, load);
  }
  return load;
}
