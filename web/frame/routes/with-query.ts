// Query parameters of a hash route: the path is kept as typed, the parameters are re-encoded.

/** A value of null, undefined or "" removes the parameter. */
export type QueryChanges = Readonly<Record<string, string | null | undefined>>;

export function splitHash(hash: string): { path: string; query: string } {
  const text = hash.startsWith("#") ? hash.slice(1) : hash;
  const mark = text.indexOf("?");
  const path = mark < 0 ? text : text.slice(0, mark);
  return { path: path || "/", query: mark < 0 ? "" : text.slice(mark + 1) };
}

export function withQuery(hash: string, changes: QueryChanges): string {
  const { path, query } = splitHash(hash);
  const params = new URLSearchParams(query);
  for (const [key, value] of Object.entries(changes)) {
    if (value === null || value === undefined || value === "") params.delete(key);
    else params.set(key, value);
  }
  const text = params.toString();
  return `#${path}${text ? `?${text}` : ""}`;
}
