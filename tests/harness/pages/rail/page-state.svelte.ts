// What the rail's test page shows: the theme, whether it is busy, and the tools that ran.
export const railPage = $state({ dark: false, busy: false, runs: [] as string[] });
