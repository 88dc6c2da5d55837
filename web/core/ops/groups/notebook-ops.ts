// The notebook ops.
import type { OpDefinition } from "../types";

export const NOTEBOOK_OPS: readonly OpDefinition[] = [];
