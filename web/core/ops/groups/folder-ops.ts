// The folder ops.
import type { OpDefinition } from "../types";

export const FOLDER_OPS: readonly OpDefinition[] = [];
