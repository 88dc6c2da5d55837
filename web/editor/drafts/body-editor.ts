// The body editor without its screen: it owns a note's draft while the body is shown, saves it
// after a pause in typing or soon after focus leaves, renames the note from its title heading,
// and offers a change made elsewhere beside the draft. A text area or the rich editor binds to it.
import { hasBody, isOpError, normaliseText, noteTitle, OpError } from "../../core/index";
import { app } from "../../frame/app-store.svelte";
import { dispatch } from "../../frame/dispatch";
import { toast } from "../../frame/toasts.svelte";
import { leadingHeading } from "../markdown/title-heading";
import { toggleTaskLine } from "../markdown/text-helpers";
import { createBodyWriter, dispatchBodySend, type BodyWriter } from "./body-writer";
import { hashOf, messageOf, SAVE_FAILED, type BodySend, type Draft, type FlushOutcome } from "./draft";
import type { DraftRegistry } from "./draft-registry";
import { takeIntent, type EditIntent, type IntentHost } from "./edit-intent";
import type { TicketOutcome, WriteGate, WriteTicket } from "./write-gate";

export const TYPING_PAUSE_MS = 500;
export const LEAVE_DELAY_MS = 150;
export const OUTSIDE_MARK = "\n\n---\n\n<!-- Updated elsewhere -->\n";
const RENAME_FALLBACK = "Could not save this title";

export type EditMode = "start" | "end" | "pointer" | "passive";

/** Where the screen puts the caret after `edit`: `caret` null keeps it where it is. */
export interface Placement {
  caret: number | null;
  scroll: boolean;
}

export interface KeyLike {
  key: string;
  ctrlKey?: boolean;
  metaKey?: boolean;
  altKey?: boolean;
  shiftKey?: boolean;
}

export interface BodyEditorOptions {
  registry: DraftRegistry;
  gate: WriteGate;
  /** Every save of this editor goes through it; without one the registry's send stores. */
  writer?: BodyWriter;
  id: string;
  /** The stored body from the vault state. */
  source: string;
  /** The stored body's etag. */
  etag: string;
  /** The note's display title, for recovery lists. */
  title: string;
  /** Rich mode: always editing. Plain mode reads until asked to edit. */
  inline?: boolean;
  /** The leading level-1 heading names the note. */
  h1Title?: boolean;
  /** Renames the note; rejects with the refusal. */
  rename?: (id: string, title: string) => Promise<unknown>;
  /** The note's current title, or null when it is not a note with a body. */
  currentTitle?: (id: string) => string | null;
  /** Shows a failure to the user. */
  notify?: (text: string) => void;
}

interface Scheduled {
  timer: ReturnType<typeof setTimeout>;
  ticket: WriteTicket;
  settle: () => void;
}

async function pageRename(id: string, title: string): Promise<void> {
  let refusal: OpError | undefined;
  const done = await dispatch("page.rename", { id, title }, { quiet: true, onError: (error) => (refusal = error) });
  if (!done) throw refusal ?? new OpError("invalid", RENAME_FALLBACK);
}

function storedTitle(id: string): string | null {
  const rec = app.state.get(id);
  return rec && hasBody(rec) ? (noteTitle(rec) ?? "") : null;
}

/** A rename refusal as its toast says it. */
export function renameMessage(error: unknown): string {
  const message = error instanceof Error && error.message ? error.message : RENAME_FALLBACK;
  const hint = isOpError(error) ? error.hint : undefined;
  return hint ? `${message} · try ‘${hint}’` : message;
}

const HEADING_LINE = /^([ \t]*)# [^\n]*/m;

/** The text with its first title-heading line naming `title` instead. */
export function withHeading(text: string, title: string): string {
  return text.replace(HEADING_LINE, (_line, indent: string) => `${indent}# ${title}`);
}

export class BodyEditor {
  readonly id: string;
  readonly inline: boolean;
  readonly #registry: DraftRegistry;
  readonly #gate: WriteGate;
  readonly #writer: BodyWriter | undefined;
  readonly #title: string;
  readonly #h1Title: boolean;
  readonly #rename: (id: string, title: string) => Promise<unknown>;
  readonly #currentTitle: (id: string) => string | null;
  readonly #notify: (text: string) => void;
  readonly #listeners = new Set<() => void>();
  readonly #unsubscribe: () => void;
  readonly #host: IntentHost;

  #source: string;
  #etag: string;
  #text: string;
  #theirs: string | null = null;
  #editing = false;
  #recovered = false;
  #focused = false;
  #unmounted = false;
  #gone: Promise<void> | null = null;

  #draft: Draft | null = null;
  #lease = 0;
  #epoch = 0;
  #heading = false;

  #save: Scheduled | null = null;
  #leave: Scheduled | null = null;
  #finishing: Promise<boolean> | null = null;
  #flushing: Promise<boolean> | null = null;
  #toggles: BodyWriter | null = null;
  readonly #outstanding = new Set<Promise<unknown>>();

  constructor(options: BodyEditorOptions) {
    this.id = options.id;
    this.inline = options.inline ?? false;
    this.#registry = options.registry;
    this.#gate = options.gate;
    this.#writer = options.writer;
    this.#title = options.title;
    this.#h1Title = options.h1Title ?? false;
    this.#rename = options.rename ?? pageRename;
    this.#currentTitle = options.currentTitle ?? storedTitle;
    this.#notify = options.notify ?? ((text) => toast(text, { tone: "error" }));
    this.#source = options.source;
    this.#etag = options.etag;
    this.#text = options.source;
    const self = this;
    this.#host = {
      get draft() {
        return self.#draft;
      },
      get lease() {
        return self.#lease;
      },
      get epoch() {
        return self.#epoch;
      },
      get id() {
        return self.id;
      },
      get mounted() {
        return !self.#unmounted;
      },
      get channel() {
        return self.#registry.channel;
      },
    };
    this.#unsubscribe = this.#registry.subscribe(() => this.#registryChanged());
  }

  /** The editor shows its text area or rich editor (plain mode otherwise shows the reading view). */
  get editing(): boolean {
    return this.#editing;
  }

  /** The editor's text while editing; the stored body otherwise. */
  get text(): string {
    return this.#editing ? this.#text : this.#source;
  }

  /** The text changed elsewhere while this draft held unsaved text, or null. */
  get theirs(): string | null {
    return this.#theirs;
  }

  /** The last failed save's message, or empty. */
  get error(): string {
    return this.#editing ? (this.#draft?.error ?? "") : "";
  }

  /** Editing resumed a draft that held unsaved text. */
  get recovered(): boolean {
    return this.#recovered;
  }

  /** A save is in flight: the conflict buttons wait for it. */
  get saving(): boolean {
    return !!this.#draft?.pending;
  }

  get source(): string {
    return this.#source;
  }

  /** Plain mode enters editing at once: an editor that left holds unsaved text of this note. */
  get resumable(): boolean {
    const draft = this.#registry.find(this.id);
    return !!draft && !draft.mounted && (draft.dirty || !!draft.pending || !!draft.naming);
  }

  /** Runs `fn` after every change a screen shows; returns the way to stop. */
  subscribe(fn: () => void): () => void {
    this.#listeners.add(fn);
    return () => this.#listeners.delete(fn);
  }

  async edit(mode: EditMode): Promise<Placement | null> {
    for (;;) {
      if (this.#unmounted) return null;
      if (this.#finishing) {
        const draft = this.#draft;
        const owner = draft?.owner;
        await this.#finishing;
        if (this.#unmounted || (draft && draft.owner !== owner)) return null;
        continue;
      }
      if (this.#editing) return mode === "passive" ? null : { caret: null, scroll: false };
      const naming = this.#registry.find(this.id)?.naming;
      if (!naming) break;
      await naming.catch(() => undefined);
    }
    const draft = this.#registry.open(this.id, this.#source, this.#etag, this.#title);
    const held = draft.dirty || !!draft.pending;
    this.#draft = draft;
    this.#lease = draft.claim();
    this.#epoch += 1;
    this.#heading = this.#h1Title || draft.renameHeading;
    // A draft resumed after its note changed elsewhere offers both texts at once.
    this.#theirs = draft.outside(this.#source) === "theirs" ? this.#source : null;
    this.#text = draft.body;
    this.#recovered = held;
    this.#editing = true;
    this.#changed();
    if (mode === "passive") return null;
    return { caret: mode === "start" ? 0 : this.#text.length, scroll: mode !== "pointer" };
  }

  input(text: string): void {
    const draft = this.#draft;
    if (!this.#editing || !draft || !draft.owns(this.#lease)) return;
    this.#text = text;
    if (this.#heading && !draft.renameHeading && leadingHeading(text) !== leadingHeading(draft.sent)) draft.markRenameHeading();
    draft.edit(this.#lease, text);
    this.#scheduleSave();
    this.#changed();
  }

  focusIn(): void {
    this.#focused = true;
    this.#cancel(this.#leave);
    this.#leave = null;
  }

  focusOut(): void {
    this.#focused = false;
    if (!this.#editing || this.#finishing || this.#leave) return;
    const intent = this.#intent();
    if (!intent) return;
    const ticket = this.#take(intent);
    this.#leave = this.#schedule(LEAVE_DELAY_MS, ticket, () => {
      this.#leave = null;
      // Focus came back, or the text awaits "Try again": the editor stays as it is.
      if (!this.#focused && !intent.draft.error && !this.#finishing) return this.#startFinish(ticket, intent);
      ticket.cancel();
      return ticket.settled;
    });
  }

  /** Escape or Ctrl/⌘+Enter finish at once, unless a suggestion list has the key. */
  key(event: KeyLike, suggestionsOpen = false): boolean {
    if (suggestionsOpen || !this.#editing || event.altKey || event.shiftKey) return false;
    const mod = !!event.ctrlKey || !!event.metaKey;
    if (!(event.key === "Escape" && !mod) && !(event.key === "Enter" && mod)) return false;
    void this.finish();
    return true;
  }

  /** Stores the text, renames from the title heading and (plain mode) leaves editing; true when all of it happened. */
  finish(): Promise<boolean> {
    if (this.#finishing) return this.#finishing;
    if (!this.#editing) return Promise.resolve(true);
    const intent = this.#intent();
    if (!intent) return Promise.resolve(false);
    return this.#startFinish(this.#take(intent), intent);
  }

  /** True when nothing of this note is left unsaved. */
  flush(): Promise<boolean> {
    if (this.#unmounted) return Promise.resolve(false);
    const draft = this.#registry.find(this.id);
    if (!draft || (!draft.dirty && !draft.pending && !draft.naming)) return Promise.resolve(true);
    const intent = draft === this.#draft ? this.#intent() : null;
    if (!intent) return this.#flushOther(draft);
    if (this.#flushing) return this.#flushing;
    this.#cancel(this.#save);
    this.#save = null;
    const ticket = this.#take(intent);
    const run = this.#track(ticket.run(() => this.#flushJob(intent, true))).then((outcome) => outcome === "completed");
    this.#flushing = run;
    void run.finally(() => {
      if (this.#flushing === run) this.#flushing = null;
    });
    return run;
  }

  /** "Try again": a final flush. */
  retry(): Promise<boolean> {
    return this.flush();
  }

  /** The stored body changed (in this window or another). */
  setSource(text: string, etag: string): void {
    this.#source = text;
    this.#etag = etag;
    const draft = this.#draft;
    if (this.#editing && draft && draft.owns(this.#lease)) {
      const seen = draft.outside(text);
      if (seen === "adopted") {
        this.#text = draft.body;
        this.#theirs = null;
      } else if (seen === "theirs") {
        this.#theirs = text;
      }
    }
    this.#changed();
  }

  /** "Show both": the draft, a marked rule, then their text; saved against theirs. */
  showBoth(): void {
    const draft = this.#draft;
    const theirs = this.#theirs;
    if (theirs === null || !draft || !draft.owns(this.#lease) || draft.pending) return;
    this.#theirs = null;
    draft.rebase(theirs);
    this.#text = this.#text + OUTSIDE_MARK + theirs;
    draft.edit(this.#lease, this.#text);
    this.#scheduleSave();
    this.#changed();
  }

  /** "Use theirs": the draft gives way to the stored text. */
  useTheirs(): void {
    const draft = this.#draft;
    const theirs = this.#theirs;
    if (theirs === null || !draft || !draft.owns(this.#lease) || draft.pending) return;
    this.#cancel(this.#save);
    this.#save = null;
    this.#theirs = null;
    this.#text = theirs;
    draft.edit(this.#lease, theirs);
    draft.rebase(theirs);
    this.#changed();
  }

  /** A task box of the reading view, stored through the writer on the newest text it holds. */
  async toggle(line: number): Promise<boolean> {
    const writer = this.#writer ?? (this.#toggles ??= createBodyWriter(dispatchBodySend(dispatch)));
    const queued = writer.latest(this.id);
    const from = queued ?? this.#source;
    const next = toggleTaskLine(from, line);
    if (next === from) return true;
    // The writer bases a save made while one is in flight on the text in flight.
    const base = queued === undefined ? this.#etag : hashOf(queued);
    const answer = await this.#track(
      writer.save(this.id, next, base).catch((error: unknown) => ({ ok: false as const, message: messageOf(error) })),
    );
    if (!answer.ok) {
      this.#notify(answer.message || SAVE_FAILED);
      return false;
    }
    // Stored: the next box builds on it even before the new source arrives.
    if (writer.latest(this.id) === undefined) {
      this.#source = next;
      this.#etag = hashOf(next);
      this.#changed();
    }
    return true;
  }

  /** The screen is going: finish unless that cannot help, and hand the draft back once all settled. */
  unmount(): Promise<void> {
    if (this.#gone) return this.#gone;
    const draft = this.#draft;
    const lease = this.#lease;
    const held = !!draft && draft.owns(lease);
    if (held && this.#editing && !this.#finishing && !draft.error) void this.finish();
    this.#unmounted = true;
    if (held) draft.detach(lease);
    this.#gone = this.#settled().then(() => {
      if (draft && draft.owns(lease)) draft.release(lease);
      this.#unsubscribe();
      this.#listeners.clear();
    });
    return this.#gone;
  }

  #intent(): EditIntent | null {
    const draft = this.#draft;
    if (!draft || !draft.owns(this.#lease)) return null;
    return takeIntent(this.#host, this.#heading);
  }

  // A ticket also stops when the vault session it was taken in has ended.
  #take(intent: EditIntent): WriteTicket {
    const channel = this.#registry.channel;
    return this.#gate.take(() => intent.valid() && this.#registry.channel === channel);
  }

  #send(): BodySend | undefined {
    const writer = this.#writer;
    return writer ? (id, body, base) => writer.save(id, body, base) : undefined;
  }

  async #flushJob(intent: EditIntent, final: boolean): Promise<FlushOutcome> {
    const outcome = await intent.draft.save(intent.lease, final, intent.valid, this.#send());
    this.#changed();
    return outcome;
  }

  #scheduleSave(): void {
    this.#cancel(this.#save);
    this.#save = null;
    const intent = this.#intent();
    if (!intent) return;
    const ticket = this.#take(intent);
    this.#save = this.#schedule(TYPING_PAUSE_MS, ticket, () => {
      this.#save = null;
      return ticket.run(() => this.#flushJob(intent, false));
    });
  }

  /** A timer holding a reserved ticket; the editor waits for it before letting go of the draft. */
  #schedule(ms: number, ticket: WriteTicket, fire: () => Promise<unknown>): Scheduled {
    let settle!: () => void;
    this.#track(new Promise<void>((resolve) => (settle = resolve)));
    const timer = setTimeout(() => void fire().finally(settle), ms);
    return { timer, ticket, settle };
  }

  #cancel(scheduled: Scheduled | null): void {
    if (!scheduled) return;
    clearTimeout(scheduled.timer);
    scheduled.ticket.cancel();
    scheduled.settle();
  }

  // Single-flight: calls while it runs share it. The ticket settles on whether the text was
  // stored; the finish itself also fails when the rename did not happen.
  #startFinish(ticket: WriteTicket, intent: EditIntent): Promise<boolean> {
    let renamed = true;
    const job = async () => {
      const done = await this.#finishSteps(intent);
      renamed = done.renamed;
      return done.outcome;
    };
    const run = this.#track(ticket.run(job)).then((outcome) => outcome === "completed" && renamed);
    this.#finishing = run;
    void run.finally(() => {
      if (this.#finishing === run) this.#finishing = null;
      this.#changed();
    });
    return run;
  }

  async #finishSteps(intent: EditIntent): Promise<{ outcome: TicketOutcome; renamed: boolean }> {
    const { draft, lease } = intent;
    this.#cancel(this.#leave);
    this.#leave = null;
    this.#cancel(this.#save);
    this.#save = null;
    const stored = await this.#flushJob(intent, true);
    if (stored !== "completed") return { outcome: stored, renamed: false };
    if (!intent.valid()) return { outcome: "cancelled", renamed: false };

    if (!this.inline) {
      this.#editing = false;
      this.#recovered = false;
      this.#theirs = null;
      this.#changed();
    }

    let done: { outcome: TicketOutcome; renamed: boolean } = { outcome: "completed", renamed: true };
    if (intent.heading && (!this.inline || draft.renameHeading)) done = await this.#renameFromHeading(intent);

    // A plain editor sent back to its text by a failed restore keeps the draft.
    if (((!this.inline && !this.#editing) || this.#unmounted) && draft.owns(lease)) draft.release(lease);
    this.#changed();
    return done;
  }

  async #renameFromHeading(intent: EditIntent): Promise<{ outcome: TicketOutcome; renamed: boolean }> {
    const { draft, lease } = intent;
    const heading = leadingHeading(draft.sent);
    const current = this.#currentTitle(this.id);
    if (current === null || heading === null || normaliseText(heading) === normaliseText(current)) {
      return { outcome: "completed", renamed: true };
    }
    let failure: unknown = null;
    try {
      await draft.renaming(() => this.#rename(this.id, heading));
      return { outcome: "completed", renamed: true };
    } catch (error) {
      failure = error;
    }
    this.#notify(renameMessage(failure));
    if (!intent.valid()) return { outcome: "completed", renamed: false };
    // The heading goes back to the title the note kept.
    const restored = withHeading(draft.body, this.#currentTitle(this.id) ?? current);
    draft.edit(lease, restored);
    this.#text = restored;
    this.#changed();
    const back = await this.#flushJob(intent, true);
    if (back !== "completed" && !this.inline && intent.valid()) this.#editing = true;
    return { outcome: back, renamed: false };
  }

  // The note's draft is held by another editor, or by none: flush it under its holder's lease.
  async #flushOther(draft: Draft): Promise<boolean> {
    const claimed = !draft.active;
    const lease = claimed ? draft.claim() : draft.owner;
    const channel = this.#registry.channel;
    const ticket = this.#gate.take(() => draft.owns(lease) && this.#registry.channel === channel);
    const outcome = await this.#track(
      ticket.run(async () => {
        await draft.naming?.catch(() => undefined);
        if (!draft.dirty && !draft.pending) return "completed";
        return draft.save(lease, true, undefined, this.#send());
      }),
    );
    if (claimed) draft.release(lease);
    return outcome === "completed";
  }

  #track<T>(work: Promise<T>): Promise<T> {
    this.#outstanding.add(work);
    const drop = () => this.#outstanding.delete(work);
    work.then(drop, drop);
    return work;
  }

  async #settled(): Promise<void> {
    while (this.#outstanding.size > 0) await Promise.allSettled([...this.#outstanding]);
  }

  #registryChanged(): void {
    const draft = this.#draft;
    // Another editor took the draft: this one steps back and schedules nothing more.
    if (draft && this.#editing && draft.active && !draft.owns(this.#lease)) {
      this.#editing = false;
      this.#cancel(this.#save);
      this.#save = null;
      this.#cancel(this.#leave);
      this.#leave = null;
    }
    this.#changed();
  }

  #changed(): void {
    for (const fn of this.#listeners) fn();
  }
}

export function createBodyEditor(options: BodyEditorOptions): BodyEditor {
  return new BodyEditor(options);
}
