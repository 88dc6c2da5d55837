// The page ops.
import type { OpDefinition } from "../types";

export const PAGE_OPS: readonly OpDefinition[] = [];
