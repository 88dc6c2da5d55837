import { describe, expect, it } from "vitest";
import { buildVaultState, type VaultRecord } from "../../core/index";
import { findObject } from "./find-object";
import type { Route } from "./parse-location";

function rec(id: string, slug: string, members: Record<string, unknown> = {}, created = "2026-01-01T00:00:00"): VaultRecord {
  return {
    id,
    type: id.slice(0, id.indexOf(":")),
    slug,
    title: slug,
    aliases: [],
    archived: null,
    created,
    createdBy: "sorvel@mac",
    updated: created,
    updatedBy: "sorvel@mac",
    ...members,
  };
}

const state = buildVaultState(
  [
    rec("project:p1", "house"),
    rec("place:pl1", "house"),
    rec("place:pl2", "flat"),
    rec("org:o1", "ana"),
    rec("person:pe1", "ana"),
    rec("org:o2", "acme"),
    rec("invoice:d1", "draft-1"),
    rec("invoice:i1", "i-7", { year: 2026, number: "7" }),
    rec("invoice:i2", "i-7b", { year: "2025", number: 7 }),
    rec("invoice:i3", "i-12a", { year: "2026", number: "012" }, "2026-02-01T00:00:00"),
    rec("invoice:i4", "i-12b", { year: "2026", number: 12 }, "2026-03-01T00:00:00"),
    rec("invoice:i5", "i-x", { year: "2026", number: "" }),
    rec("project:p2", "draft-1"),
  ],
  [],
  1,
);

const object = (base: string, params: Record<string, string>): Route => ({ kind: "object", base, params });

describe("findObject", () => {
  it.each<[string, Route, string | undefined]>([
    ["a project by slug", object("projects", { slug: "house" }), "project:p1"],
    ["a place by slug", object("places", { slug: "house" }), "place:pl1"],
    ["no such place", object("places", { slug: "nowhere" }), undefined],
    ["a person before an org of the same slug", object("people", { slug: "ana" }), "person:pe1"],
    ["an org when no person has the slug", object("people", { slug: "acme" }), "org:o2"],
    ["a draft invoice by its id", object("invoices", { draft: "d1" }), "invoice:d1"],
    ["an invoice by year and number as numbers", object("invoices", { year: "2026", no: "0007" }), "invoice:i1"],
    ["the year counts", object("invoices", { year: "2025", no: "7" }), "invoice:i2"],
    ["the newest of two with one number", object("invoices", { year: "2026", no: "12" }), "invoice:i4"],
    ["an empty number is no number", object("invoices", { year: "2026", no: "0" }), undefined],
    ["no invoice with that number", object("invoices", { year: "2026", no: "8" }), undefined],
    ["an object route of no known base", object("wiki", { slug: "house" }), undefined],
    ["a page route", { kind: "page", page: "projects", params: { slug: "house" } }, undefined],
  ])("%s", (_, route, id) => {
    expect(findObject(state, route)?.id).toBe(id);
  });
});
