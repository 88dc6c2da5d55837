// What a scheduled save writes for. It is checked when the save runs, not when it was
// scheduled: by then the editor may show another note, another lease or another session.
import type { Draft } from "./draft";

/** The editor as an intent sees it at check time. */
export interface IntentHost {
  readonly draft: Draft | null;
  readonly lease: number;
  /** Increased each time editing starts. */
  readonly epoch: number;
  /** The note the editor shows. */
  readonly id: string;
  readonly mounted: boolean;
  /** The current vault session's channel. */
  readonly channel: string;
}

export interface EditIntent {
  readonly draft: Draft;
  readonly lease: number;
  readonly epoch: number;
  readonly id: string;
  /** The title heading counts for renaming. */
  readonly heading: boolean;
  valid(): boolean;
}

export function takeIntent(host: IntentHost, heading: boolean): EditIntent | null {
  const { draft, lease, epoch, id } = host;
  if (!draft) return null;
  return {
    draft,
    lease,
    epoch,
    id,
    heading,
    valid: () =>
      host.draft === draft &&
      host.lease === lease &&
      host.epoch === epoch &&
      draft.owns(lease) &&
      (!host.mounted || host.id === id) &&
      draft.channel === host.channel,
  };
}
