import { describe, expect, it } from "vitest";
import { BUILT_IN_TEMPLATES } from "./templates";

// Written out in full: every blank line and trailing space is part of the template.
const EXPECTED = [
  ["meeting", "Meeting", "## Agenda\n\n- \n\n## Notes\n\n\n## Decisions\n\n\n## Actions\n\n- [ ] "],
  ["journal", "Journal", "## How I feel\n\n\n## What happened\n\n\n## What I learned\n\n\n## Tomorrow\n\n- [ ] "],
  ["project", "Project brief", "## Goal\n\n\n## Context\n\n\n## Plan\n\n- [ ] \n\n## Open questions\n\n\n## Outcome\n\n"],
];

describe("built-in templates", () => {
  it("are Meeting, Journal and Project brief with their exact bodies, in that order", () => {
    expect(BUILT_IN_TEMPLATES.map((t) => [t.id, t.name, t.body])).toEqual(EXPECTED);
  });
});
