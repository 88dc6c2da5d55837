export const COLOURS = ["blue", "plum", "crimson", "brown", "teal", "orange", "amber", "green", "gray"] as const;

export type Colour = (typeof COLOURS)[number];
