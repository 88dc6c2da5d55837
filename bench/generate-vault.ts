// A deterministic, valid vault document of realistic shape for benchmarks: nested
// Notes folders full of notes with Markdown bodies, todos, events and people.
import { defaultDocument } from "../web/core/document/default-document";
import type { VaultDocument } from "../web/core/document/document";
import type { VaultRecord } from "../web/core/records/records";

export interface VaultSize {
  /** All records, seed records included. */
  records: number;
  /** Notes, each with a body. */
  bodies: number;
  /** Total size of the Markdown bodies, in characters. */
  markdown: number;
}

export const FULL_VAULT: VaultSize = { records: 20000, bodies: 10000, markdown: 50_000_000 };

// mulberry32: small, fast and the same on every machine.
function random(seed: number): () => number {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const WORDS = (
  "garden kitchen meeting budget river window letter morning project review sketch draft summer ledger " +
  "invoice travel sailing harbour coffee market design client planning contract repair roof tenant " +
  "lake bridge mountain village forest concert recipe bread notebook shelf paint ladder winter spring " +
  "čebula žaba šola dežnik kovček ključ izlet morje hiša vrt zvezek"
).split(" ");
const FIRST = "Ana Bor Cene Dana Eva Filip Gal Hana Ivo Jana Klara Luka Maja Nik Ola Petra Rok Sara Tim Urša Vid Zala".split(" ");
const handleOf = (name: string) => name.toLowerCase().replace(/[^a-z]/g, "");
const LAST = "Novak Horvat Krajnc Zupan Kovač Potočnik Mlakar Kos Vidmar Golob Turk Božič Kralj Zajc".split(" ");

export function generateVault(seed = 1, size: VaultSize = FULL_VAULT): VaultDocument {
  const rnd = random(seed);
  const pick = <T>(list: readonly T[]): T => list[Math.floor(rnd() * list.length)] as T;
  const int = (n: number) => Math.floor(rnd() * n);
  const pad = (n: number, w = 2) => String(n).padStart(w, "0");
  const stamp = (i: number) => {
    const day = 1 + (i % 28);
    const month = 1 + (Math.floor(i / 28) % 12);
    const year = 2024 + (Math.floor(i / 336) % 3);
    return `${year}-${pad(month)}-${pad(day)}T${pad(int(24))}:${pad(int(60))}:${pad(int(60))}`;
  };
  const idOf = (prefix: string, i: number) => `${prefix}:${pad(i, 6)}${seed.toString(32)}bench`;

  const doc = defaultDocument();
  const recs = doc.recs;
  const root = recs.find((r) => r["role"] === "inbox") as VaultRecord;
  const seeds = recs.length;
  const notes = size.bodies;
  const rest = Math.max(0, size.records - seeds - notes);
  const folders = Math.floor(rest * 0.04);
  const people = Math.floor(rest * 0.2);
  const events = Math.floor((rest - folders - people) * 0.4);
  const todos = rest - folders - people - events;

  const base = (id: string, type: string, slug: string, title: string | null, i: number): VaultRecord => {
    const at = stamp(i);
    return { id, type, slug, title, aliases: [], archived: null, created: at, createdBy: "manual", updated: at, updatedBy: "sorvel@mac" };
  };

  // Folders: a few top folders under the root, each new one inside an earlier one.
  const folderIds: string[] = [];
  for (let i = 0; i < folders; i++) {
    const parent = i < 8 ? root.id : (folderIds[int(i)] as string);
    const title = `${pick(WORDS)} ${i}`;
    const id = idOf("folder", i);
    folderIds.push(id);
    recs.push({ ...base(id, "folder", `folder-${i}`, title, i), tree: "notes", parent, dir: `${title.replace(/\W+/g, "-")}`, locked: false });
  }
  const folderOf = () => (folderIds.length ? pick(folderIds) : root.id);

  const personIds: string[] = [];
  for (let i = 0; i < people; i++) {
    const first = pick(FIRST);
    const title = `${first} ${pick(LAST)}`;
    const id = idOf("person", i);
    personIds.push(id);
    recs.push({
      ...base(id, "person", `person-${i}`, title, i),
      folder: "folder:wiki-people",
      handle: `${handleOf(first)}-${i}`,
      tags: i % 5 === 0 ? ["family"] : [],
      ...(i % 7 === 0 ? { emails: [{ value: `p${i}@example.com`, pref: true }] } : {}),
    });
  }
  const someone = () => (personIds.length ? [pick(personIds)] : []);

  // A pool of Markdown paragraphs; bodies are drawn from it so 50 MB builds quickly.
  const paragraphs: string[] = [];
  for (let p = 0; p < 4000; p++) {
    const words: string[] = [];
    const n = 30 + int(90);
    for (let w = 0; w < n; w++) {
      const r = rnd();
      if (r < 0.01) words.push(`[[${pick(WORDS)} ${int(notes)}]]`);
      else if (r < 0.015 && personIds.length) words.push(`@${handleOf(pick(FIRST))}-${int(people)}`);
      else if (r < 0.02) words.push(`#${pick(WORDS)}`);
      else words.push(pick(WORDS));
    }
    const kind = p % 6;
    const text = words.join(" ");
    paragraphs.push(kind === 0 ? `## ${text.slice(0, 40)}` : kind === 1 ? `- [ ] ${text}` : kind === 2 ? `- ${text}` : text);
  }
  const perBody = notes ? size.markdown / notes : 0;
  for (let i = 0; i < notes; i++) {
    const title = `${pick(WORDS)} ${pick(WORDS)} ${i}`;
    const id = idOf("note", i);
    const rec: VaultRecord = { ...base(id, "item", `note-${i}`, title, i), body: { folder: folderOf() } };
    if (i % 50 === 0) rec.aliases = [`old ${title}`];
    if (i % 200 === 0) rec.ids = [idOf("item", i)];
    if (i % 10 === 0) rec["links"] = { people: someone() };
    recs.push(rec);
    // Body lengths vary from half to one and a half of the mean.
    const target = Math.round(perBody * (0.5 + rnd()));
    const parts = [`# ${title}`];
    let length = parts[0]!.length;
    while (length < target) {
      const next = pick(paragraphs);
      parts.push(next);
      length += next.length + 2;
    }
    doc.bodies.push([id, parts.join("\n\n").slice(0, Math.max(target, 1))]);
  }

  for (let i = 0; i < todos; i++) {
    const id = idOf("todo", i);
    const done = i % 4 === 0;
    recs.push({
      ...base(id, "item", `todo-${i}`, `${pick(WORDS)} the ${pick(WORDS)}`, i),
      task: {
        status: done ? "done" : pick(["todo", "doing", "waiting"]),
        done: done ? stamp(i + 1) : null,
        ...(i % 3 === 0 ? { day: stamp(i + 7).slice(0, 10) } : {}),
      },
      ...(i % 6 === 0 ? { links: { people: someone() } } : {}),
    });
  }

  for (let i = 0; i < events; i++) {
    const id = idOf("event", i);
    const start = stamp(i);
    recs.push({
      ...base(id, "item", `event-${i}`, `${pick(WORDS)} with ${pick(FIRST)}`, i),
      time: { start, end: `${start.slice(0, 11)}23:59:00`, allDay: false, source: "kora", calendar: "Personal" },
      ...(i % 4 === 0 ? { links: { people: someone() } } : {}),
    });
  }
  return doc;
}
