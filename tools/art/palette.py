"""Palettes: one small palette per world plus the shared UI and piece palettes.

Each material is a ramp of 4 tones: shadow, base, light, highlight (light from the top left).
"""
from draw import rgba


def ramp(*hexes):
    return tuple(rgba(h) for h in hexes)


# Pieces share one palette so a rabbit looks the same in every world.
PIECES = {
    'fur': ramp('#8a5a3c', '#c08a5a', '#dcae7a', '#f0d3a4'),
    'cream': ramp('#c9ab8e', '#ead7bd', '#f8eedd', '#fffaf0'),
    'pink': ramp('#c8707a', '#e89aa0', '#f6c2c2', '#ffe2dc'),
    'eye': ramp('#2a1a24', '#3b2530', '#5a3a44', '#ffffff'),
    'tear': ramp('#4f8fd0', '#7cc4f2', '#b8e6ff', '#ffffff'),
    'scarf': ramp('#8e2a3a', '#c8414a', '#e8705e', '#f8a080'),
    'glass': ramp('#6fa8c8', '#a8dcef', '#d6f3fb', '#ffffff'),
    'suit': ramp('#7c7f9e', '#b4b8cc', '#dadce8', '#f6f6fb'),
    'squirrel': ramp('#8c3a1e', '#c8602c', '#e8894a', '#f8b47a'),
    'crab': ramp('#9a3a14', '#e8682a', '#ff9a4e', '#ffcc8a'),        # orange, unlike any beach red
    'crab_claw': ramp('#6e1e22', '#b8362e', '#e0604a', '#ff9a7a'),
    'wood': ramp('#5c3a24', '#8a5a34', '#b07a48', '#d4a06a'),
    'woodend': ramp('#a07a4a', '#d2aa70', '#e8c890', '#f6e0b0'),
    'leaf': ramp('#2e6a3a', '#4c9a48', '#78c25a', '#a8e07a'),
    'ring': ramp('#a02a30', '#e0463e', '#f47a5e', '#ffb49a'),
    'white': ramp('#b8b8c8', '#e4e4ec', '#f6f6fa', '#ffffff'),
    'metal': ramp('#3c3f58', '#5e6284', '#8a8fb0', '#c0c4dc'),
    'cyan': ramp('#1c7a8c', '#2ec4d6', '#7ef0f4', '#e0ffff'),
    'amber': ramp('#a05a14', '#e8962a', '#ffc85a', '#fff0b0'),
    'snow': ramp('#a8a0cc', '#d8d6ee', '#f2f2fb', '#ffffff'),
    'carrot': ramp('#b04a14', '#ee7a22', '#ffa444', '#ffd08a'),
    'carrot_leaf': ramp('#2e6a30', '#4ea040', '#7cc858', '#b0ea80'),
}

SHADOW = (40, 24, 48, 80)       # soft drop shadow under pieces
GLOW = rgba('#fff2b8')          # hover outline

# --- worlds: ground, accents, gap backdrop (12-16 colours each)
GRASS = {
    'ground': ramp('#4a8a3a', '#62a844', '#86c452', '#b0de6e'),
    'earth': ramp('#4a2c22', '#6e4430', '#93603e', '#b88050'),
    'stone': ramp('#5a5868', '#8a889a', '#b4b2c0', '#dcdae2'),
    'flower': ramp('#e85a6a', '#ffd05a', '#f8f0ff', '#8ec8ff'),
    'sky': ramp('#6ab0e8', '#8ccaf2', '#b6e0f8', '#e6f6ff'),
    'hole': ramp('#1e1216', '#2e1c1e', '#4a3024', '#6e4430'),
}

BEACH = {
    'ground': ramp('#c8a060', '#e2c07a', '#f0d898', '#fcecc0'),
    'wet': ramp('#9a7a4a', '#b8955e', '#cdaa70', '#dcbc84'),
    'water': ramp('#1a5a8a', '#2a86b0', '#3cb0c8', '#72d8d8'),
    'foam': ramp('#a8e4ea', '#d8f6f6', '#f4ffff', '#ffffff'),
    'coral': ramp('#b0424a', '#e86a5e', '#ff9a7a', '#ffc8a8'),
    'rock': ramp('#4a4a5a', '#6e6e80', '#9494a4', '#c0c0cc'),
    'hole': ramp('#2a1a16', '#3e2818', '#6a4a2c', '#9a7448'),
}

SNOW = {
    'ground': ramp('#b0a8d8', '#d6d4ee', '#eeeefa', '#ffffff'),
    'ice': ramp('#5aa8d0', '#8cd0ea', '#bceaf6', '#f0ffff'),
    'pine': ramp('#1a3a3a', '#24524a', '#2e6e5a', '#4a8e70'),
    'bark': ramp('#3a2a2a', '#5a3e34', '#7a5844', '#9a7454'),
    'sky': ramp('#6a6aa8', '#8a86c4', '#b2aede', '#dcdaf4'),
    'cliff': ramp('#6a6aa8', '#8e90c8', '#aeb6e0', '#d0dcf2'),
    'hole': ramp('#1e1a2e', '#2c2640', '#4a4466', '#7a76a0'),
}

MOON = {
    'ground': ramp('#4a4c64', '#646882', '#8286a0', '#a6aac0'),
    'shadow': ramp('#241c3a', '#34284e', '#4a3a66', '#5e4c80'),
    'cyan': PIECES['cyan'],
    'amber': PIECES['amber'],
    'space': ramp('#0c0a1e', '#16122e', '#241c46', '#3a2c66'),
    'rock': ramp('#3a3650', '#5a5672', '#7c7a96', '#a4a2ba'),
    'hole': ramp('#0e0a18', '#1a1428', '#362c4c', '#5a4e74'),
}

# --- UI: wood and cream, carrot orange accents, plum outlines
UI = {
    'wood': ramp('#5a3424', '#8a5434', '#b07444', '#d49a62'),
    'panel': ramp('#c8a47a', '#e8cfa4', '#f6e6c6', '#fff6e2'),
    'ink': ramp('#2a1a2a', '#4a2e3a', '#6e4a50', '#94706a'),
    'green': ramp('#2e6a3a', '#4c9a48', '#78c25a', '#b0e07e'),
    'red': ramp('#8a2430', '#c83c3c', '#ee6a56', '#ffa488'),
    'blue': ramp('#2a4a8a', '#3a6ec0', '#5e9ae0', '#9ccaf6'),
    'yellow': ramp('#a07010', '#e0aa20', '#ffd84a', '#fff4a8'),
    'grey': ramp('#4a4a5a', '#77778a', '#a4a4b4', '#d4d4de'),
    'key': ramp('#6a6478', '#a8a2b6', '#d6d2de', '#f6f4fa'),
    'wipe': ramp('#1e1626', '#2b2135', '#3e3048', '#5a4662'),
}

WORLDS = {'grass': GRASS, 'beach': BEACH, 'snow': SNOW, 'moon': MOON}


# --- the colours each world's tiles are snapped to (see tiles.build_tileset): 16 a world, and
# the beach's two palm greens and a middle rock grey besides
def _hexes(*hs):
    return tuple(rgba(h) for h in hs)


TILE_PALETTES = {
    'grass': _hexes('#4a8a3a', '#62a844', '#86c452', '#b0de6e', '#5a9c40',
                    '#4a2c22', '#6e4430', '#93603e',
                    '#5a5868', '#8a889a', '#c8c6d4',
                    '#e85a6a', '#ffd05a',
                    '#2e6aa8', '#3e90c8', '#7cc4e8'),
    'beach': _hexes('#c8a060', '#e2c07a', '#f0d898', '#fcecc0',
                    '#9a7a4a', '#b8955e',
                    '#1a5a8a', '#2a86b0', '#3cb0c8', '#72d8d8',
                    '#d8f6f6', '#ffffff', '#e86a5e', '#4a4a5a', '#6e6e80', '#9494a4',
                    '#3a7a48', '#6cb45a'),
    'snow': _hexes('#b0a8d8', '#d6d4ee', '#eeeefa', '#ffffff', '#c6c4e6',
                   '#5aa8d0', '#8cd0ea', '#bceaf6', '#f0ffff',
                   '#1a3a3a', '#24524a', '#2e6e5a', '#5a3e34',
                   '#6a6aa8', '#8e90c8', '#c8414a'),
    'moon': _hexes('#4a4c64', '#646882', '#8286a0', '#a6aac0', '#565a74',
                   '#241c3a', '#34284e', '#4a3a66',
                   '#3a3650', '#5a5672', '#7c7a96',
                   '#1c7a8c', '#2ec4d6', '#7ef0f4', '#c8414a', '#ffffff'),
}


def quantizer(palette):
    """A function snapping a colour to the nearest palette entry (alpha kept)."""
    cache = {}

    def snap(c):
        key = c[:3]
        hit = cache.get(key)
        if hit is None:
            best, bd = None, None
            for p in palette:
                # perceptual-ish weights: green matters most, blue least
                d = 3 * (p[0] - c[0]) ** 2 + 4 * (p[1] - c[1]) ** 2 + 2 * (p[2] - c[2]) ** 2
                if bd is None or d < bd:
                    best, bd = p, d
            hit = cache[key] = best[:3]
        return (hit[0], hit[1], hit[2], c[3])
    return snap
