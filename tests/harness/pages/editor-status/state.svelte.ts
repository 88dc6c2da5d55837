// The test page's shared state: the stand-in editor's text and what it received.

export const page = $state({ text: "", noteId: "note:a", editor: true });
export const formats: string[] = [];
