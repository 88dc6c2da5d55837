// The relative paths an import accepts: a file in at most 12 folders, never above its root.

export const IMPORT_PATH_MESSAGE = "Use relative file paths with up to 12 folders and no parent-directory segments.";
export const MAX_IMPORT_SEGMENTS = 13;
const MAX_SEGMENT_LENGTH = 200;
const CONTROL = /[\u0000-\u001f\u007f-\u009f]/;

/** The path's segments (folders, then the file), or null when the path breaks the rule. */
export function importPathSegments(path: string): string[] | null {
  const segments = path.replace(/\\/g, "/").split("/");
  if (segments.length > MAX_IMPORT_SEGMENTS) return null;
  for (const segment of segments) {
    if (segment === "" || segment === "." || segment === "..") return null;
    if (segment.length > MAX_SEGMENT_LENGTH || CONTROL.test(segment)) return null;
  }
  return segments;
}
