import { describe, expect, it } from "vitest";
import { defaultDocument } from "./default-document";
import { validateDocument } from "./document";

describe("defaultDocument", () => {
  it("gives a new vault one Notes folder, the root called Vault", () => {
    const doc = defaultDocument();
    const notes = doc.recs.filter((r) => r.type === "folder" && r["tree"] === "notes");
    expect(notes).toEqual([
      expect.objectContaining({ id: "folder:notes-inbox", title: "Vault", role: "inbox", locked: true, dir: "inbox", parent: null }),
    ]);
  });

  it("holds the wiki folders, the owner and the settings, and validates", () => {
    const doc = defaultDocument();
    expect(doc.recs.map((r) => r.id)).toEqual([
      "folder:notes-inbox",
      "folder:wiki-business",
      "folder:wiki-places",
      "folder:wiki-people",
      "folder:wiki-people-organizations",
      "folder:wiki-projects",
      "folder:wiki-topics",
      "person:me",
      "settings:main",
    ]);
    expect(doc.recs.find((r) => r.id === "folder:wiki-people-organizations")).toMatchObject({ parent: "folder:wiki-people", role: "orgs" });
    expect(doc.recs.find((r) => r.id === "folder:wiki-topics")).toMatchObject({ title: "Topics", role: "topics", locked: false, dir: "topics" });
    expect(doc.recs.find((r) => r.id === "person:me")).toMatchObject({ handle: "me", isYou: true, folder: "folder:wiki-people" });
    expect(doc.recs.find((r) => r.id === "settings:main")).toMatchObject({ reminders: { lockScreenSafe: true }, paymentTerms: 7 });
    expect(doc.meta).toEqual({ schemaVersion: 4, seedVersion: 0, rev: 0, origin: "baseline", writes: 0 });
    expect(validateDocument(doc)).toBe(doc);
  });

  it("with the legacy flag holds every seed folder inside the root", () => {
    const doc = defaultDocument(true);
    const notes = doc.recs.filter((r) => r.type === "folder" && r["tree"] === "notes");
    expect(notes).toHaveLength(8);
    expect(notes.filter((r) => r.parent === null).map((r) => r.id)).toEqual(["folder:notes-inbox"]);
    expect(notes.find((r) => r.id === "folder:notes-daily")).not.toHaveProperty("role");
    expect(validateDocument(doc)).toBe(doc);
  });

  it("makes a fresh document each time", () => {
    const a = defaultDocument();
    a.recs.push(a.recs[0]!);
    expect(defaultDocument().recs).toHaveLength(9);
  });
});
