"""Sprite sheets: equal frames on a grid (row-major) plus the animation JSON the engine loads."""
import json
import os

from draw import Canvas, save_png


class Sheet:
    def __init__(self, name, frame_w, frame_h, origin, columns=12):
        self.name = name
        self.fw = frame_w
        self.fh = frame_h
        self.origin = list(origin)
        self.columns = columns
        self.frames = []        # unique canvases
        self._index = {}        # pixel key -> frame index
        self.animations = {}    # name -> dict

    def frame(self, cv):
        """Add a frame (deduplicated) and return its index."""
        assert cv.w == self.fw and cv.h == self.fh, (self.name, cv.w, cv.h)
        k = cv.key()
        if k not in self._index:
            self._index[k] = len(self.frames)
            self.frames.append(cv)
        return self._index[k]

    def add(self, anim, canvases, fps, loop):
        self.animations[anim] = {
            'frames': [self.frame(c) for c in canvases],
            'fps': fps,
            'loop': loop,
        }

    def write(self, folder):
        n = len(self.frames)
        cols = min(self.columns, n)
        rows = (n + cols - 1) // cols
        atlas = Canvas(cols * self.fw, rows * self.fh)
        for i, f in enumerate(self.frames):
            atlas.blit(f, (i % cols) * self.fw, (i // cols) * self.fh, blend=False)
        png = self.name + '.png'
        save_png(atlas, os.path.join(folder, png))
        data = {
            'texture': png,
            'frame_width': self.fw,
            'frame_height': self.fh,
            'origin': self.origin,
            'animations': self.animations,
        }
        write_json(os.path.join(folder, self.name + '.json'), data)
        return [os.path.join(folder, png), os.path.join(folder, self.name + '.json')]


def write_json(path, data):
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write(json.dumps(data, indent=1, ensure_ascii=False))
        f.write('\n')


class TileSet:
    """A tile atlas of 32x32 tiles with named groups of indices."""

    def __init__(self, name, columns=8, size=32):
        self.name = name
        self.columns = columns
        self.size = size
        self.tiles = []
        self.names = {}
        self.animated = {}

    def animate(self, names, fps):
        """Make the tiles of `names` (one group per frame) cycle wherever they are placed; each
        frame's tile starts its own cycle, so any frame may be laid down."""
        groups = [self.names[n] for n in names]
        for k in range(len(groups[0])):
            cycle = [g[k % len(g)] for g in groups]
            for start in range(len(cycle)):
                self.animated[str(cycle[start])] = {'frames': cycle[start:] + cycle[:start], 'fps': fps}

    def add(self, name, canvases):
        idx = []
        for c in canvases:
            assert c.w == self.size and c.h == self.size
            idx.append(len(self.tiles))
            self.tiles.append(c)
        self.names[name] = idx
        return idx

    def write(self, folder):
        n = len(self.tiles)
        rows = (n + self.columns - 1) // self.columns
        atlas = Canvas(self.columns * self.size, rows * self.size)
        for i, t in enumerate(self.tiles):
            atlas.blit(t, (i % self.columns) * self.size, (i // self.columns) * self.size, blend=False)
        png = self.name + '.png'
        save_png(atlas, os.path.join(folder, png))
        data = {'texture': png, 'tile_size': self.size, 'tiles': self.names}
        if self.animated:
            data['animated'] = self.animated
        write_json(os.path.join(folder, self.name + '.json'), data)
        return atlas
