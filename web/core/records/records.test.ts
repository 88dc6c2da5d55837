import { describe, expect, it } from "vitest";
import { PARTIAL_DATE_MESSAGE, itemSchema, personSchema, placeSchema, recordSchemas } from "./records";

const base = (id: string, type: string) => ({
  id,
  type,
  slug: "s",
  title: null,
  aliases: [],
  archived: null,
  created: "2026-03-14",
  createdBy: "manual",
  updated: "2026-03-14T09:30",
  updatedBy: "manual",
});

const person = (extra: Record<string, unknown>) => ({ ...base("person:a", "person"), folder: "folder:f", handle: "a", tags: [], ...extra });

const issues = (schema: { safeParse(v: unknown): { success: boolean; error?: { issues: { path: PropertyKey[]; message: string }[] } } }, value: unknown) =>
  schema.safeParse(value).error?.issues.map((i) => `${i.path.join(".")}: ${i.message}`) ?? [];

describe("record schemas", () => {
  it.each([
    ["1990-03-14", true],
    ["--02-29", true],
    ["1991-02-29", false],
    ["--13-01", false],
    ["--04-31", false],
    ["14.3.1990", false],
  ])("a birthday of %s is valid: %s", (birthday, valid) => {
    expect(issues(personSchema, person({ birthday }))).toEqual(valid ? [] : [`birthday: ${PARTIAL_DATE_MESSAGE}`]);
  });

  it("checks nested person lists", () => {
    const result = issues(
      personSchema,
      person({
        dates: [{ kind: "wedding", date: "--01-01" }],
        relations: [{ kind: "friend", to: "not an id" }],
        otherOrgs: Array(21).fill({ org: "org:x" }),
        paymentTerms: 366,
      }),
    );
    expect(result).toEqual([
      expect.stringMatching(/^paymentTerms: /),
      expect.stringMatching(/^otherOrgs: /),
      expect.stringMatching(/^dates\.0\.kind: /),
      expect.stringMatching(/^relations\.0\.to: /),
    ]);
  });

  it("requires an item title and checks its facets", () => {
    const item = { ...base("todo:a", "item"), title: "Call", task: { status: "doing", done: null, rank: "a0", duration: 0 } };
    expect(issues(itemSchema, item)).toEqual([expect.stringMatching(/^task\.duration: /)]);
    expect(issues(itemSchema, { ...item, title: "" })[0]).toMatch(/^title: /);
    const about = (value: string) => issues(itemSchema, { ...item, task: undefined, links: { about: value } });
    expect(about("mail:t_abcdefghijklmnop")).toEqual([]);
    expect(about("no id")).toHaveLength(1);
  });

  it("takes a place's colour from the colour list", () => {
    const place = {
      ...base("place:p", "place"),
      folder: "folder:f",
      tag: "home",
      kind: "Home",
      address: "",
      color: "teal",
      sharedMeters: false,
      units: [],
      readings: [{ id: "r", unit: "A", date: "2026-03-01", liters: 0 }],
      utilitiesToTenant: false,
      monthlyBills: [],
    };
    expect(issues(placeSchema, place)).toEqual([]);
    expect(issues(placeSchema, { ...place, color: "pink" })).toHaveLength(1);
  });

  it("checks only the base members of types this edition never creates", () => {
    const invoice = recordSchemas.get("invoice")!;
    expect(invoice.safeParse({ ...base("invoice:1", "invoice"), anything: { goes: true } }).success).toBe(true);
    expect(invoice.safeParse({ ...base("invoice:1", "invoice"), created: "14.3." }).success).toBe(false);
  });
});
