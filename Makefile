# Snarewood: `make run` plays the game, `make test` runs every test.
# Both install the Debian packages the build needs when they are missing.

BUILD    ?= build
PREFIX   ?= /usr/local
# ON: compiler warnings stop the build (CI sets it).
WERROR   ?= OFF
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES := cmake make g++ pkg-config libsdl2-dev libsdl2-image-dev libbox2d-dev \
            nlohmann-json3-dev libgtest-dev libbenchmark-dev desktop-file-utils appstream

# ccache, where the machine has it, makes rebuilds in several trees cheap.
CCACHE   := $(shell command -v ccache 2>/dev/null)
CMAKE_LAUNCHER := $(if $(CCACHE),-DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE),)

FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= scene template save input_script sound options records ads remote_settings po \
                analytics store_review import_map import_tileset
FUZZ_PACKAGES := clang libclang-rt-dev

# The browser build: the page's static files in WEB_BUILD; the toolchain's
# cache, the libraries built from Debian's sources and the object files in
# WEB_WORK beside them (never served, never committed).
WEB_BUILD    ?= build-web
WEB_WORK     ?= $(WEB_BUILD)/.work
WEB_PORT     ?= 8000
WEB_PACKAGES := emscripten node-acorn nodejs dpkg-dev python3
# The browser test's; without them the test says it is skipped.
# npm comes with NodeSource's nodejs; Debian's own nodejs needs the npm package.
WEB_TEST_PACKAGES := chromium $(if $(shell command -v npm 2>/dev/null),,npm)
EMENV        := tools/web/emenv.sh $(WEB_WORK)

.PHONY: run test build configure game deps bench install soak clean fuzz sheets deb difficulty web web-serve bench-web

# What playing needs: the game, the level import and the icons; no tests.
GAME_TARGETS := snarewood snarewood-import import_levels icon manpage

run: game
	@./$(BUILD)/snarewood $(ARGS)

# The browser test among them: the web build first, and Chromium where it installs.
test: build web
	-@$(MAKE) --no-print-directory deps PACKAGES="$(WEB_TEST_PACKAGES)"
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/bench_physics
	./$(BUILD)/bench_controller
	./$(BUILD)/bench_render
	./$(BUILD)/bench_scene
	./$(BUILD)/bench_draw
	./$(BUILD)/bench_enemies
	./$(BUILD)/bench_movers
	./$(BUILD)/bench_hazards

# The tightest jump window of every solution script, one row a script
# (DIFFICULTY_ARGS="--detail" lists every jump).
DIFFICULTY_ARGS ?=
difficulty: build
	@printf '%-10s %8s %6s %8s %s\n' script 'run (s)' jumps window 'tightest input'
	@mkdir -p $(BUILD)/difficulty
	@ls assets/solutions/*.txt | xargs -P $(JOBS) -I{} sh -c \
	  './$(BUILD)/snarewood-difficulty $(DIFFICULTY_ARGS) {} > $(BUILD)/difficulty/$$(basename {} .txt).row'
	@cat $(BUILD)/difficulty/*.row

# Every scene under ASan and UBSan with random input: SOAK_FRAMES frames for
# each of SOAK_SEEDS; any sanitizer report, crash or hang fails.
SOAK_BUILD  ?= build-soak
SOAK_FRAMES ?= 60000
SOAK_SEEDS  ?= 1 2 3 4 5
soak: deps
	cmake -S . -B $(SOAK_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSNW_SANITIZE=ON -DSNW_WERROR=$(WERROR) $(CMAKE_LAUNCHER)
	cmake --build $(SOAK_BUILD) -j $(JOBS) --target snarewood snarewood_monkey
	bash tools/soak.sh $(SOAK_BUILD) $(SOAK_FRAMES) $(SOAK_SEEDS)

# Contact sheets of every sprite, one PNG per sprite file, into docs/images.
sheets: build
	cmake --build $(BUILD) --target sheets

# Installs a stripped Release build under PREFIX: the game, its assets, the
# desktop entry, icons, metainfo, man page and licence. DATADIR=share/games
# gives Debian's games layout for the assets.
RELEASE_BUILD ?= build-release
DATADIR       ?= share
install: deps
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	  -DCMAKE_INSTALL_PREFIX=$(PREFIX) -DCMAKE_INSTALL_DATADIR=$(DATADIR) $(CMAKE_LAUNCHER)
	cmake --build $(RELEASE_BUILD) -j $(JOBS)
	cmake --install $(RELEASE_BUILD) --prefix $(PREFIX) --strip

# A Debian package of our own in build-deb/, checked with lintian and
# installed into a throwaway root where the installed game plays headless.
DEB_BUILD    ?= build-deb
DEB_PACKAGES := debhelper dpkg-dev lintian fakeroot
deb:
	$(MAKE) deps PACKAGES="$(PACKAGES) $(DEB_PACKAGES)"
	bash tools/make_deb.sh $(DEB_BUILD)

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSNW_WERROR=$(WERROR) $(CMAKE_LAUNCHER) \
	  -DSNW_WEB_SITE_DIR=$(abspath $(WEB_BUILD))

build: configure
	cmake --build $(BUILD) -j $(JOBS)

game: configure
	cmake --build $(BUILD) -j $(JOBS) --target $(GAME_TARGETS)

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	  else \
	    echo "Missing Debian packages. Install them with:"; \
	    echo "  sudo apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi

clean:
	rm -rf $(BUILD)

web:
	$(MAKE) deps PACKAGES="$(WEB_PACKAGES)"
	$(EMENV) tools/web/fetch-deps.sh $(WEB_WORK) $(JOBS)
	$(EMENV) emcmake cmake -S . -B $(WEB_WORK)/game -DCMAKE_BUILD_TYPE=Release \
	  -DSNW_WEB_SYSROOT=$(abspath $(WEB_WORK))/sysroot -DSNW_WEB_SITE=$(abspath $(WEB_BUILD)) >/dev/null
	$(EMENV) cmake --build $(WEB_WORK)/game -j $(JOBS) --target snarewood

web-serve: web
	@echo "Snarewood plays at http://127.0.0.1:$(WEB_PORT)/"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)

# Download size, time to the consent screen, frame times in the browser.
bench-web: web build
	-@$(MAKE) --no-print-directory deps PACKAGES="$(WEB_TEST_PACKAGES)"
	bash tests/web/run.sh $(WEB_BUILD) $(BUILD) bench

# Runs each fuzz target for FUZZ_SECONDS (libFuzzer under the sanitizers, built with clang).
fuzz:
	$(MAKE) deps PACKAGES="$(PACKAGES) $(FUZZ_PACKAGES)"
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSNW_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)
