// Typing into a long note: what the drafts cost per keystroke (the edit, its notification,
// the scheduled save's ticket and timer) and how many body.set calls of that note are ever
// queued at once. The real local backend on the 8 MiB generated vault answers the saves;
// the time between keystrokes and each write's duration run on a simulated clock.
// Run: node bench/run.mjs drafts
import { contentHash, createLocalBackend, newId, registerCoreOps, type VaultState } from "../web/core/index";
import { createBodyWriter } from "../web/editor/drafts/body-writer";
import type { BodySend } from "../web/editor/drafts/draft";
import { createDraftRegistry } from "../web/editor/drafts/draft-registry";
import { flushAll } from "../web/editor/drafts/flush-all";
import { createWriteGate, type WriteTicket } from "../web/editor/drafts/write-gate";
import { generateVault } from "./generate-vault";

registerCoreOps();

const NOTE_LENGTH = 500_000;
const KEYS = 200;
const KEY_GAP_MS = 20;
const TYPING_PAUSE_MS = 500;
const fmt = (value: number) => (value >= 10 ? value.toFixed(1) : value.toFixed(3));
const quantile = (values: number[], q: number) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * q))] ?? 0;

/** Timers on a simulated clock; `advance` runs what falls due, letting promises settle in between. */
function simulatedClock() {
  let now = 0;
  let next = 0;
  const timers = new Map<number, { due: number; run: () => void }>();
  const settle = () => new Promise<void>((resolve) => setImmediate(resolve));
  return {
    after(ms: number, run: () => void) {
      timers.set(++next, { due: now + ms, run });
      return next;
    },
    cancel: (handle: number) => timers.delete(handle),
    async advance(ms: number) {
      const until = now + ms;
      for (;;) {
        await settle();
        let first: [number, { due: number; run: () => void }] | undefined;
        for (const entry of timers) if (entry[1].due <= until && (!first || entry[1].due < first[1].due)) first = entry;
        if (!first) break;
        timers.delete(first[0]);
        now = first[1].due;
        first[1].run();
      }
      now = until;
    },
  };
}

async function run(label: string, options: { pauseEvery: number; persistMs: number }) {
  const clock = simulatedClock();
  const doc = generateVault(1, { records: 8000, bodies: 4000, markdown: 7_000_000 });
  const entry = doc.bodies.reduce((a, b) => (b[1].length > a[1].length ? b : a));
  let long = entry[1];
  while (long.length < NOTE_LENGTH) long += `\n\n${entry[1]}`;
  // The store takes bodies of at most 500,000 characters: typing ends the note at that size.
  entry[1] = long.slice(0, NOTE_LENGTH - KEYS);
  const id = entry[0];
  let state: VaultState | undefined;
  const backend = createLocalBackend({
    document: doc,
    persist: () => new Promise<void>((resolve) => clock.after(options.persistMs, resolve)),
  });
  const submit = async (op: string, args: Record<string, unknown>) => {
    const answer = await backend.submit({ opId: newId(), op, args, at: "2026-03-14T10:00:00", actor: { who: "sorvel", device: "mac" } });
    if (answer.ok) state = answer.state;
    return answer;
  };

  let inFlight = 0;
  let mostInFlight = 0;
  let calls = 0;
  let queuedBehind = 0;
  const bodySet: BodySend = async (note, body, base) => {
    if (note === id) mostInFlight = Math.max(mostInFlight, ++inFlight);
    calls += 1;
    try {
      const answer = await submit("body.set", { id: note, body, base });
      return answer.ok ? { ok: true } : { ok: false, message: answer.error.message };
    } finally {
      if (note === id) inFlight -= 1;
    }
  };
  const writer = createBodyWriter(bodySet);
  const registry = createDraftRegistry({
    channel: "local:bench",
    send: (note, body, base) => {
      if (writer.latest(note) !== undefined) queuedBehind += 1;
      return writer.save(note, body, base);
    },
    stored: (note) => state?.bodyOf(note),
  });
  const gate = createWriteGate();

  // What an editor does with each keystroke, as the body editor controller does it.
  const draft = registry.open(id, entry[1], undefined, "Long note");
  const lease = draft.claim();
  let lostLease = false;
  registry.subscribe(() => (lostLease ||= !draft.owns(lease)));
  let ticket: WriteTicket | null = null;
  let timer = 0;
  const keystroke = (text: string) => {
    draft.edit(lease, text);
    clock.cancel(timer);
    ticket?.cancel();
    const mine = gate.take(() => registry.channel === draft.channel);
    ticket = mine;
    timer = clock.after(TYPING_PAUSE_MS, () => void mine.run(() => draft.save(lease, false)));
  };

  let text = draft.body;
  const costs: number[] = [];
  for (let key = 0; key < KEYS; key++) {
    // The editor hands over a flat string, as CodeMirror's doc.toString() does; built untimed.
    const at = Math.floor((text.length * key) / KEYS);
    text = text.slice(0, at) + "k" + text.slice(at);
    text.charCodeAt(text.length >> 1);
    const t0 = performance.now();
    keystroke(text);
    costs.push(performance.now() - t0);
    await clock.advance(options.pauseEvery && key % options.pauseEvery === options.pauseEvery - 1 ? TYPING_PAUSE_MS + 100 : KEY_GAP_MS);
  }
  const done = flushAll({ registry, gate });
  await clock.advance(TYPING_PAUSE_MS + 10 * options.persistMs);
  await done;

  console.log(`
${label}`);
  // The verdict reads p95: the few slowest keys are where the collector, finishing off the
  // megabyte each new text allocates, or another process happened to run.
  const p95 = quantile(costs, 0.95);
  const mean = costs.reduce((a, b) => a + b, 0) / costs.length;
  console.log(`  per keystroke: median ${fmt(quantile(costs, 0.5))} ms, p95 ${fmt(p95)} ms  (target ≤ 1 ms${p95 <= 1 ? "" : "  OVER"}), mean ${fmt(mean)} ms, max ${fmt(Math.max(...costs))} ms`);
  console.log(`  body.set calls: ${calls}, most of this note in flight at once: ${mostInFlight}${mostInFlight <= 1 ? "" : "  OVER"}, saves queued behind one in flight: ${queuedBehind}`);
  const hashed = performance.now();
  contentHash(text);
  console.log(`  one hash of the note's text, paid per save, never per keystroke: ${fmt(performance.now() - hashed)} ms`);
  console.log(`  stored text equals the typed text: ${state?.bodyOf(id) === text}, lease kept: ${!lostLease}`);
}

console.log(`${KEYS} keystrokes ${KEY_GAP_MS} ms apart into a ${NOTE_LENGTH.toLocaleString("en")}-character note, 8 MiB generated vault`);
await run("steady typing, saves written at once", { pauseEvery: 0, persistMs: 0 });
await run("a pause after every 30 keys, each save taking 1.5 s to write (the next is due while one is in flight)", { pauseEvery: 30, persistMs: 1500 });
