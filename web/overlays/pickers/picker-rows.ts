// One entry of a picker's list: what it shows and what choosing it means.

export interface PickerRow<V> {
  /** Unique within the list. */
  key: string;
  label: string;
  /** Muted text at the right: a type, a date. */
  hint?: string;
  checked?: boolean;
  /** Indent steps, for folders. */
  depth?: number;
  /** The heading of the group the row belongs to; rows of one group follow each other. */
  section?: string;
  /** Does something besides picking an entry: create, remove, clear. */
  action?: boolean;
  /** Shown where a check would be, while there is none. */
  icon?: "plus" | "clear" | "folder";
  value: V;
}

/** The next index in a list of `count`, cyclic; from none, down goes to the first and up to the last. */
export function cycle(index: number, count: number, step: 1 | -1): number {
  if (count === 0) return -1;
  if (index < 0 || index >= count) return step === 1 ? 0 : count - 1;
  return (index + step + count) % count;
}
