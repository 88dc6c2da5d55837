import { normaliseText } from "./text";

export function slugify(text: string, maxLength = 60): string {
  const slug = normaliseText(text)
    .replace(/&/g, " ")
    .replace(/[^a-z0-9]+/g, "-")
    .replace(/^-+|-+$/g, "")
    .slice(0, maxLength)
    .replace(/-+$/, "");
  return slug || "untitled";
}

/** Records whose slugs must differ: people and organisations share one family. */
export function slugFamily(type: string): readonly string[] {
  return type === "person" || type === "org" ? ["person", "org"] : [type];
}

/** Answers whether a record of the slug family of `type`, other than `ownId`, holds a slug. */
export interface SlugSource {
  slugTaken(type: string, slug: string, ownId?: string | null): boolean;
}

export function uniqueSlug(state: SlugSource, type: string, base: string, ownId?: string | null): string {
  const candidate = base || "untitled";
  if (!state.slugTaken(type, candidate, ownId)) return candidate;
  for (let n = 2; ; n++) {
    const next = `${candidate}-${n}`;
    if (!state.slugTaken(type, next, ownId)) return next;
  }
}
