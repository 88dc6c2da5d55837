// What a screen asks of the picker host: one request per open picker.

interface PickerBase {
  /** The accessible name; the relation and select fields show it as "<label>…". */
  label: string;
  /** The control the picker floats under; without one it floats near the window's centre. */
  anchor?: Element | null;
  /** Offers a way to pick nothing ("Remove <label>", "Clear"); date pickers offer it unless false. */
  allowClear?: boolean;
  /** Called once the picker has gone, however it closed. */
  onclose?: () => void;
}

export interface RelationPickerRequest extends PickerBase {
  kind: "relation";
  /** Record types it may link: page types, or "note", "todo", "event" and "item" for items. */
  to: readonly string[];
  many?: boolean;
  /** Ids linked now. */
  selected?: readonly string[];
  /** A record id, or null for "Remove"; with `many`, the picked id and the selection it leaves. */
  onpick?: (id: string | null, selection: { selected: readonly string[] }) => void;
}

export interface DatePickerRequest extends PickerBase {
  kind: "date";
  /** The day (or month, "YYYY-MM") picked now. */
  value?: string | null;
  /** Picks a month instead of a day. */
  month?: boolean;
  /** A reference day for dates in the past. */
  near?: string;
  onpick?: (value: string | null) => void;
}

export interface SelectPickerRequest extends PickerBase {
  kind: "select";
  options: readonly string[];
  /** What an option shows, when not the option itself. */
  labels?: Readonly<Record<string, string>>;
  value?: string | null;
  /** Offers to create the typed text as a new option. */
  oncreate?: (text: string) => void | Promise<void>;
  onpick?: (value: string | null) => void;
}

export interface FolderPickerRequest extends PickerBase {
  kind: "folder";
  /** The records that would move. */
  ids: readonly string[];
  onpick?: (folderId: string) => void;
}

export type PickerRequest = RelationPickerRequest | DatePickerRequest | SelectPickerRequest | FolderPickerRequest;
export type PickerKind = PickerRequest["kind"];
