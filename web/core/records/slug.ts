import { normaliseText } from "./text";
import type { VaultRecord } from "./records";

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

export interface SlugSource {
  recordsOfType(type: string): readonly VaultRecord[];
}

export function uniqueSlug(state: SlugSource, type: string, base: string, ownId?: string | null): string {
  const taken = new Set<string>();
  for (const family of slugFamily(type)) {
    for (const rec of state.recordsOfType(family)) {
      if (rec.id === ownId) continue;
      taken.add(rec.slug);
      const body = rec["body"];
      if (body && typeof body === "object" && typeof (body as { slug?: unknown }).slug === "string") {
        taken.add((body as { slug: string }).slug);
      }
    }
  }
  const candidate = base || "untitled";
  if (!taken.has(candidate)) return candidate;
  for (let n = 2; ; n++) {
    const next = `${candidate}-${n}`;
    if (!taken.has(next)) return next;
  }
}
