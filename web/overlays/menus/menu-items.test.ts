import { describe, expect, it } from "vitest";
import { filterMenuItems, type MenuItem } from "./menu-items";

const run = () => undefined;
const entry = (label: string, more: Partial<MenuItem> = {}): MenuItem => ({ label, run, ...more });
const heading = (group: string): MenuItem => ({ group });
const separator: MenuItem = { separator: true };

const ITEMS: MenuItem[] = [
  heading("Move to"),
  entry("Inbox"),
  entry("Šola in delo"),
  entry("Archive", { disabled: "Already archived" }),
  separator,
  heading("Status"),
  entry("Started", { checked: true, keep: true }),
  entry("Done"),
  separator,
  entry("Delete", { danger: true }),
  entry("Deleted notes", { searchOnly: true }),
];

const shown = (items: MenuItem[]) => items.map((item) => (item.separator ? "—" : item.run ? item.label : `[${item.group}]`));

describe("filterMenuItems", () => {
  it.each<[string, string[]]>([
    ["", ["[Move to]", "Inbox", "Šola in delo", "Archive", "—", "[Status]", "Started", "Done", "—", "Delete"]],
    ["   ", ["[Move to]", "Inbox", "Šola in delo", "Archive", "—", "[Status]", "Started", "Done", "—", "Delete"]],
    // Folded both ways: accents, case and blanks; disabled entries stay listed.
    ["SOLA  IN", ["[Move to]", "Šola in delo"]],
    ["ar", ["[Move to]", "Archive", "[Status]", "Started"]],
    // One character never reaches a search-only entry; two do.
    ["d", ["[Move to]", "Šola in delo", "[Status]", "Started", "Done", "Delete"]],
    ["de", ["[Move to]", "Šola in delo", "Delete", "Deleted notes"]],
    ["done", ["[Status]", "Done"]],
    ["xyz", []],
  ])("%j keeps %j", (query, expected) => {
    expect(shown(filterMenuItems(ITEMS, query))).toEqual(expected);
  });

  it("leaves no empty heading or stray separator where search-only entries were left out", () => {
    const items = [entry("Deleted", { searchOnly: true }), separator, heading("Hidden"), entry("Only in search", { searchOnly: true }), separator, entry("Open"), separator, heading("Tail"), entry("Also hidden", { searchOnly: true })];
    expect(shown(filterMenuItems(items, ""))).toEqual(["Open"]);
  });
});
