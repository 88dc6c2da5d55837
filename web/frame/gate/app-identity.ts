/** What this edition of the app is called and promises. */
export const APP = {
  kind: "notes",
  label: "Notes",
  promise: "Keep a little of your mind.",
  description: "A calm place for ideas, everyday notes, and things worth keeping.",
} as const;

export type Theme = "light" | "dark";
