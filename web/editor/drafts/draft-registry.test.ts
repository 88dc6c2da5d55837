import { describe, expect, it } from "vitest";
import { contentHash } from "../../core/index";
import type { Draft, SendResult } from "./draft";
import { createDraftRegistry } from "./draft-registry";

function setup() {
  let channel = "local:notes";
  let answer = (): Promise<SendResult> => Promise.resolve({ ok: true });
  const registry = createDraftRegistry({
    channel: () => channel,
    send: () => answer(),
    stored: () => undefined,
  });
  return {
    registry,
    switchTo: (next: string) => (channel = next),
    answerWith: (next: () => Promise<SendResult>) => (answer = next),
  };
}

describe("draft registry", () => {
  it("keys drafts by session and note; a new draft is based on the etag, else on its text's hash", () => {
    const { registry, switchTo } = setup();
    const first = registry.open("n1", "text", "etag-1", "Plan");
    expect(registry.open("n1", "other", "etag-2", "Other")).toBe(first);
    expect(first).toMatchObject({ body: "text", sent: "text", base: "etag-1", title: "Plan", channel: "local:notes" });
    expect(registry.open("n2", "bare", undefined, "").base).toBe(contentHash("bare"));
    expect(registry.find("n2")!.title).toBe("Note");
    switchTo("local:archive");
    expect(registry.find("n1")).toBeUndefined();
    const elsewhere = registry.open("n1", "text", "etag-1", "Plan");
    expect(elsewhere).not.toBe(first);
    expect(registry.list()).toEqual([elsewhere]);
  });

  // Each row leaves a draft in some state once its editor released it, then touches the registry.
  it.each<{ name: string; arrange: (draft: Draft, lease: number) => void; kept: boolean }>([
    { name: "clean and released", arrange: () => {}, kept: false },
    { name: "dirty", arrange: (draft, lease) => draft.edit(lease, "typed"), kept: true },
    { name: "saving", arrange: (draft, lease) => (draft.edit(lease, "typed"), void draft.flush(lease, true), draft.edit(lease, "text")), kept: true },
    { name: "renaming", arrange: (draft) => void draft.renaming(() => new Promise(() => {})), kept: true },
    { name: "detached only", arrange: (draft, lease) => draft.detach(lease), kept: true },
  ])("drop rule: a draft $name is kept: $kept", async ({ arrange, kept }) => {
    const { registry, answerWith } = setup();
    answerWith(() => new Promise(() => {}));
    const draft = registry.open("n1", "text", undefined, "Plan");
    const lease = draft.claim();
    arrange(draft, lease);
    if (draft.mounted) draft.release(lease);
    registry.open("n2", "", undefined, "Other").claim();
    expect(registry.find("n1") === draft).toBe(kept);
  });

  it("drops a released draft once its save lands, and tells subscribers with a new version", async () => {
    const { registry } = setup();
    const draft = registry.open("n1", "text", undefined, "Plan");
    const lease = draft.claim();
    draft.edit(lease, "typed");
    const saved = draft.flush(lease, true);
    draft.release(lease);
    const seen: number[] = [];
    const stop = registry.subscribe(() => seen.push(registry.version));
    expect(registry.find("n1")).toBe(draft);
    expect(await saved).toBe(true);
    expect(registry.find("n1")).toBeUndefined();
    expect(seen.length).toBeGreaterThan(0);
    expect(seen).toEqual([...seen].sort((a, b) => a - b));
    stop();
    registry.open("n2", "", undefined, "Other").claim();
    expect(seen.at(-1)).toBeLessThan(registry.version);
  });

  it.each<{ name: string; arrange: (draft: Draft, lease: number) => void; discarded: boolean; safe: boolean }>([
    { name: "a dirty draft nobody holds", arrange: (draft, lease) => (draft.edit(lease, "typed"), draft.release(lease)), discarded: true, safe: false },
    { name: "a held draft", arrange: () => {}, discarded: false, safe: false },
    { name: "a saving draft", arrange: (draft, lease) => (draft.edit(lease, "typed"), void draft.flush(lease, true), draft.release(lease)), discarded: false, safe: false },
    { name: "a renaming draft", arrange: (draft, lease) => (draft.edit(lease, "typed"), void draft.renaming(() => new Promise(() => {})), draft.release(lease)), discarded: false, safe: false },
  ])("discard and reload safety for $name", ({ arrange, discarded, safe }) => {
    const { registry, answerWith } = setup();
    answerWith(() => new Promise(() => {}));
    const draft = registry.open("n1", "text", undefined, "Plan");
    arrange(draft, draft.claim());
    expect(registry.safeToReload()).toBe(safe);
    expect(registry.discard(draft)).toBe(discarded);
    expect(registry.find("n1") === undefined).toBe(discarded);
    if (discarded) expect(registry.safeToReload()).toBe(true);
  });
});
