// The note templates every vault has, offered before the user's own.

export interface BuiltInTemplate {
  id: "meeting" | "journal" | "project";
  name: string;
  body: string;
}

const lines = (...rows: string[]) => rows.join("\n");

export const BUILT_IN_TEMPLATES: readonly BuiltInTemplate[] = Object.freeze([
  {
    id: "meeting",
    name: "Meeting",
    body: lines("## Agenda", "", "- ", "", "## Notes", "", "", "## Decisions", "", "", "## Actions", "", "- [ ] "),
  },
  {
    id: "journal",
    name: "Journal",
    body: lines("## How I feel", "", "", "## What happened", "", "", "## What I learned", "", "", "## Tomorrow", "", "- [ ] "),
  },
  {
    id: "project",
    name: "Project brief",
    body: lines("## Goal", "", "", "## Context", "", "", "## Plan", "", "- [ ] ", "", "## Open questions", "", "", "## Outcome", "", ""),
  },
]);
