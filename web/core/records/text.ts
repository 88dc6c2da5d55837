// Titles and folder names are compared in this form everywhere.

const FOLDED: Record<string, string> = { đ: "d", Đ: "d", ł: "l", Ł: "l", ß: "ss", ø: "o", Ø: "o" };

export function normaliseText(text: string): string {
  // Most titles are plain ASCII: nothing to decompose or fold.
  if (!/[^\x00-\x7f]/.test(text)) return text.toLowerCase().replace(/\s+/g, " ").trim();
  return text
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .replace(/[đĐłŁßøØ]/g, (ch) => FOLDED[ch] ?? ch)
    .toLowerCase()
    .replace(/\s+/g, " ")
    .trim();
}
