import { z } from "zod";

// The page's policy forbids eval; without this Zod probes for it on first use.
z.config({ jitless: true });

export { z };
