// The item ops.
import type { OpDefinition } from "../types";

export const ITEM_OPS: readonly OpDefinition[] = [];
