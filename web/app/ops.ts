// Every op the app runs, in one list: the engine's own and each feature's.
import { defineOps, ENGINE_OPS, type OpDefinition } from "../core/index";

export const APP_OPS: readonly OpDefinition[] = [...ENGINE_OPS];

export function registerOps(): void {
  defineOps(APP_OPS);
}
