# Orlu Notes — `make run` starts the app, `make test` runs every test.
SHELL := /bin/bash
.DEFAULT_GOAL := run

APT_PACKAGES := build-essential cmake pkg-config \
  libgtk-3-dev libwebkit2gtk-4.1-dev libbrotli-dev nlohmann-json3-dev libgtest-dev \
  chromium xvfb xauth openbox webkit2gtk-driver x11-utils xdotool wmctrl
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
BUILD := build
BIN := $(BUILD)/orlu-notes
JOBS := $(shell nproc)

.PHONY: run test deps apt npm web host check unit cxx browser hostwindow bench clean

run: deps web host
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "Orlu Notes needs a graphical desktop: no DISPLAY or WAYLAND_DISPLAY is set."; exit 1; fi
	./$(BIN)

test: deps web host check unit cxx browser hostwindow

deps: apt npm

# Installs only what is missing, so a ready machine skips straight to the build.
apt:
	@missing=$$(for p in $(APT_PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi
	@command -v node >/dev/null || { $(SUDO) apt-get install -y -qq nodejs npm; }

npm: node_modules/.package-lock.json

node_modules/.package-lock.json: package-lock.json package.json
	npm ci --no-audit --no-fund
	@touch $@

# The bundle is rebuilt only when something it is built from changed, so an unchanged
# front end leaves dist/ alone and the host has nothing to re-embed. Tests are not bundled.
WEB_STAMP := $(BUILD)/web.stamp
WEB_INPUTS := $(shell find web -type f ! -name '*.test.ts' ! -name '*.e2e.ts') \
  vite.config.ts svelte.config.js tsconfig.json package.json node_modules/.package-lock.json
ifeq ($(wildcard dist/index.html),)
.PHONY: $(WEB_STAMP)
endif

web: $(WEB_STAMP)

$(WEB_STAMP): $(WEB_INPUTS)
	npx vite build --logLevel warn
	@mkdir -p $(@D) && touch $@

host: web $(BUILD)/CMakeCache.txt
	@cmake --build $(BUILD) -j $(JOBS)

# Later changes to CMakeLists.txt or its inputs reconfigure from within the build.
$(BUILD)/CMakeCache.txt:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null

check: npm
	npx svelte-check --tsconfig ./tsconfig.json --fail-on-warnings --output human

unit: npm
	npx vitest run

cxx: host
	cd $(BUILD) && ctest --output-on-failure

browser: web
	npx vitest run --config vitest.browser.config.ts

hostwindow: host
	npx vitest run --config vitest.host.config.ts

bench: deps web host
	node bench/run.mjs

clean:
	rm -rf $(BUILD) dist
