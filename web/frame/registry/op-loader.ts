// The op module is fetched once, on first use, and every caller shares that load.
import type { execOp, impactOf, opDef } from "../../core/index";

export interface OpModule {
  execOp: typeof execOp;
  impactOf: typeof impactOf;
  opDef: typeof opDef;
}

let loader: (() => Promise<OpModule>) | null = null;
let loading: Promise<OpModule> | null = null;

export function setOps(load: () => Promise<OpModule>): void {
  loader = load;
  loading = null;
}

export function ops(): Promise<OpModule> {
  if (!loader) return Promise.reject(new Error("no op module: main.ts calls setOps()"));
  loading ??= loader().catch((error: unknown) => {
    // A failed fetch is tried again by the next caller.
    loading = null;
    throw error;
  });
  return loading;
}
