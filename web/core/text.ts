// Titles and folder names are compared in this form everywhere.

const FOLDED: Record<string, string> = { đ: "d", Đ: "d", ł: "l", Ł: "l", ß: "ss", ø: "o", Ø: "o" };

export function normaliseText(text: string): string {
  return text
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .replace(/[đĐłŁßøØ]/g, (ch) => FOLDED[ch] ?? ch)
    .toLowerCase()
    .replace(/\s+/g, " ")
    .trim();
}
